#include "platform/startup.h"

#include "platform/automation/ole_initialize.h"
#include "platform/chart/chart_classes.h"
#include "platform/graphics/picture.h"
#include "platform/jpeg/jpeg_format.h"
#include "platform/window/application.h"

namespace platform {
namespace {

bool automationStarted = false;

}  // namespace

Startup::Startup(const char* programName)
{
    vcl::TApplication::StartLibrary(programName);
    // The picture loader lists JPEG first, then the window library's own formats.
    jpeg::RegisterJpegFormat();
    vcl::RegisterBuiltinPictureFormats();
    tee::RegisterChartComponentClasses();
    // The automation layer's start-up hook, which Application.Initialize runs.
    vcl::InitProc = [] { automationStarted = ole::Succeeded(ole::Initialize()); };
}

Startup::~Startup()
{
    vcl::TApplication::EndLibrary();
    if (automationStarted)
        ole::Uninitialize();
}

}  // namespace platform
