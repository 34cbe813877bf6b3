#pragma once
// The JPEG picture's place among the picture file formats that TPicture::LoadFromFile knows.

namespace jpeg {

// Registers "jpg" and "jpeg", "Fichier image JPEG", read as TJPEGImage. Called at the library's
// start-up before the window library's own formats, so that the picture dialog lists them first.
void RegisterJpegFormat();

}  // namespace jpeg
