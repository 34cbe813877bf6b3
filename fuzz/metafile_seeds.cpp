// Writes the metafile reader's seed corpus: enhanced and Windows metafiles, and a few that are
// nearly right.
#include "fuzz/seed_folder.h"
#include "tests/platform/graphics/metafile_file_builder.h"

using metatest::EnhancedFile;
using metatest::PlaceableFile;
using metatest::StandardWindowsFile;

int main(int argc, char** argv)
{
    seeds::SeedFolder folder(argc, argv);
    folder.Write("frame.emf", EnhancedFile().Build());
    // An all-zero frame leaves the bounds as the header's other rectangle to take a size from.
    folder.Write("bounds.emf", [] { EnhancedFile f; f.frame = {0, 0, 0, 0}; return f.Build(); }());
    // 88 bytes is the basic enhanced header, without its later extensions.
    folder.Write("short_header.emf", [] { EnhancedFile f; f.headerSize = 88; return f.Build(); }());
    // At 1440 units per inch this is 1 by 0.5 inch.
    folder.Write("placeable.wmf", PlaceableFile({0, 0, 1440, 720}, 1440));
    folder.Write("bare.wmf", StandardWindowsFile());
    folder.Write("bare_type2.wmf", StandardWindowsFile(2));
    folder.Write("emf_cut.emf", EnhancedFile().Build().chopped(8));
    // Zero units per inch gives no scale to divide by.
    folder.Write("placeable_no_inch.wmf", PlaceableFile({0, 0, 100, 100}, 0));
    return folder.ExitCode();
}
