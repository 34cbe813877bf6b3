#include "platform/rtl/filenames.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(FileNames, SplitsAtTheLastSeparator)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"/home/ana/raie.bmp", "/home/ana/", "raie.bmp", ".bmp"},
        {"raie.jpeg", "", "raie.jpeg", ".jpeg"},
        {"/home/ana.d/raie", "/home/ana.d/", "raie", ""},
        {"C:raie.BMP", "", "C:raie.BMP", ".BMP"},
        {"/home/ana/capture 12:30.bmp", "/home/ana/", "capture 12:30.bmp", ".bmp"},
        {"/mnt/a:b/raie", "/mnt/a:b/", "raie", ""},
        {"/home/ana/raie.12:30", "/home/ana/", "raie.12:30", ".12:30"},
        {"/a/b/", "/a/b/", "", ""},
        {"/a/.cache", "/a/", ".cache", ".cache"},
        {"raie.tar.gz", "", "raie.tar.gz", ".gz"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(rtl::ExtractFilePath(path), QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(rtl::ExtractFileName(path), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(rtl::ExtractFileExt(path), QString::fromUtf8(c.extension)) << c.path;
    }
}

TEST(FileNames, GivesTheCurrentFolderWithoutFinalSeparator)
{
    // The current folder belongs to the whole process, so it is put back for the other tests.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/")));
    // The root keeps its slash, which is its whole name.
    EXPECT_EQ(rtl::GetCurrentDir(), QStringLiteral("/"));
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/usr/")));
    EXPECT_EQ(rtl::GetCurrentDir(), QStringLiteral("/usr"));
    QDir::setCurrent(saved);
}

}  // namespace
