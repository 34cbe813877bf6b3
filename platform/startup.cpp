#include "platform/startup.h"

#include "platform/chart/chart_classes.h"
#include "platform/jpeg/jpeg_format.h"
#include "platform/window/application.h"
#include "platform/window/picture.h"

namespace platform {

Startup::Startup(int& argc, char** argv)
{
    vcl::TApplication::StartLibrary(argc, argv);
    // The picture loader lists JPEG first, then the window library's own formats.
    jpeg::RegisterJpegFormat();
    vcl::RegisterBuiltinPictureFormats();
    tee::RegisterChartComponentClasses();
}

Startup::~Startup() { vcl::TApplication::EndLibrary(); }

}  // namespace platform
