#include "app/openurl.h"

#include "app/help_page.h"
#include "platform/shell/opener.h"
#include "platform/shell/shell_execute.h"
#include "platform/window/application.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct ShellCall {
    shell::WindowHandle owner;
    std::optional<std::string> verb, file, parameters, directory;
    int show;
};

std::optional<std::string> Text(const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; }

// Stands in for the shell: records the call and gives the chosen return value.
class FakeShell {
public:
    explicit FakeShell(std::uintptr_t result = 42)
    {
        shell::SetShellExecuteForTesting([this, result](shell::WindowHandle owner, const char* verb, const char* file,
                                                        const char* parameters, const char* directory, int show) {
            calls.push_back({owner, Text(verb), Text(file), Text(parameters), Text(directory), show});
            return result;
        });
    }
    ~FakeShell() { shell::SetShellExecuteForTesting(nullptr); }
    std::vector<ShellCall> calls;
};

TEST(OpenUrl, PutsHttpInFrontOnlyWhenTheAddressHasNone)
{
    const struct {
        QString address;
        const char* opened;
    } cases[] = {
        {QStringLiteral("HTTP://Foo.ORG"), "HTTP://Foo.ORG"},
        {QStringLiteral("see http://x"), "see http://x"},
        {QStringLiteral("hTTp://Mixed.Case/Path"), "hTTp://Mixed.Case/Path"},
        {QStringLiteral("https://a"), "http://https://a"},
        {QStringLiteral("ftp://b"), "http://ftp://b"},
        {QStringLiteral("http:/c"), "http://http:/c"},
        {QStringLiteral("www.Example.org/Orvanel"), "http://www.Example.org/Orvanel"},
        {QString(), "http://"},
        {QStringLiteral("caf\u00e9.example"), "http://caf\xc3\xa9.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        FakeShell fake;
        EXPECT_TRUE(orvanel::openurl(c.address));
        EXPECT_EQ(fake.calls.size(), 1u);
        if (fake.calls.size() != 1u)
            continue;
        const ShellCall& call = fake.calls[0];
        EXPECT_EQ(call.file, std::string(c.opened));
        EXPECT_EQ(call.owner, vcl::Application->Handle());
        EXPECT_EQ(call.verb, std::string("open"));
        EXPECT_EQ(call.parameters, std::nullopt);
        EXPECT_EQ(call.directory, std::nullopt);
        EXPECT_EQ(call.show, shell::SW_SHOW);
    }
}

TEST(OpenUrl, RefusesAnAddressLongerThanItsBufferRatherThanCutIt)
{
    const struct {
        QString address;
        bool opened;
    } cases[] = {
        {QString(248, QLatin1Char('a')), true},                           // 255 bytes with "http://"
        {QString(249, QLatin1Char('a')), false},                          // 256
        {QStringLiteral("http://") + QString(248, QLatin1Char('b')), true},  // already has its scheme
        {QStringLiteral("http://") + QString(249, QLatin1Char('b')), false},
        {QString(124, QChar(u'\u00e9')), true},                           // 248 bytes of UTF-8
        {QString(124, QChar(u'\u00e9')) + QLatin1Char('a'), false},
        {QString(100000, QLatin1Char('x')), false},
        {QStringLiteral("www.example.org/") + QChar(u'\0') + QStringLiteral("autre"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.address.size() << " characters: " << c.address.left(20).toStdString());
        FakeShell fake;
        EXPECT_EQ(orvanel::openurl(c.address), c.opened);
        EXPECT_EQ(fake.calls.size(), c.opened ? 1u : 0u);
        if (c.opened && fake.calls.size() == 1u) {
            const QByteArray expected = (c.address.contains(QLatin1String("http://")) ? c.address
                                                                                     : QStringLiteral("http://") + c.address)
                                            .toUtf8();
            EXPECT_EQ(*fake.calls[0].file, expected.toStdString());
            EXPECT_LE(fake.calls[0].file->size(), 255u);
        }
    }
}

TEST(OpenUrl, SucceedsExactlyAboveThirtyTwo)
{
    const struct {
        std::uintptr_t result;
        bool success;
    } cases[] = {{0, false}, {2, false}, {31, false}, {32, false}, {33, true}, {42, true}, {~std::uintptr_t{0}, true}};
    for (const auto& c : cases) {
        FakeShell fake(c.result);
        EXPECT_EQ(orvanel::openurl(QString::fromLatin1(orvanel::kMakerWebPage)), c.success) << c.result;
    }
}

TEST(OpenUrl, HandsTheMakerPageToTheDesktopOpener)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString script = folder.filePath(QStringLiteral("opener"));
    const QString record = folder.filePath(QStringLiteral("args"));
    struct DefaultOpenerAfterwards {
        ~DefaultOpenerAfterwards() { shell::SetOpenerProgram(QString()); }
    } defaultOpener;
    for (const int status : {0, 3}) {
        SCOPED_TRACE(::testing::Message() << "opener exit " << status);
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n").arg(record).arg(status).toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        shell::SetOpenerProgram(script);

        EXPECT_EQ(orvanel::openurl(QString::fromLatin1(orvanel::kMakerWebPage)), status == 0);
        QFile recorded(record);
        EXPECT_TRUE(recorded.open(QIODevice::ReadOnly));
        EXPECT_EQ(recorded.readAll(), QByteArray("http://www.example.org/orvanel\n"));
        recorded.remove();
    }
}

TEST(HelpPagePath, JoinsTheFolderAndThePageAsTheyAre)
{
    EXPECT_EQ(orvanel::HelpPagePath(QStringLiteral("/a/b")), QStringLiteral("/a/b/orvanel.htm"));
    EXPECT_EQ(orvanel::HelpPagePath(QStringLiteral("/")), QStringLiteral("//orvanel.htm"));
    EXPECT_EQ(orvanel::HelpPagePath(QStringLiteral("/home/ana/mes spectres")),
              QStringLiteral("/home/ana/mes spectres/orvanel.htm"));
}

// The page is opened from the disk by any browser: it must stand alone.
TEST(HelpPage, IsAFrenchUtf8PageWithoutScriptsOrOutsideResources)
{
    QString sourceDir = qEnvironmentVariable("ORVANEL_SOURCE_DIR");
    if (sourceDir.isEmpty())
        sourceDir = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../..");
    QFile file(sourceDir + QStringLiteral("/resources/orvanel.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString page = utf8(bytes);
    ASSERT_FALSE(utf8.hasError());
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"fr\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_FALSE(page.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(QStringLiteral("src="), Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(QStringLiteral("url("), Qt::CaseInsensitive));
    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    for (auto match = link.globalMatch(page); match.hasNext();) {
        const QString target = match.next().captured(1);
        EXPECT_TRUE(target.startsWith(QLatin1Char('#'))) << target.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("id=\"%1\"").arg(target.mid(1)))) << target.toStdString();
    }
    for (const char* subject : {"Ouvrir", "BMP", "JPEG", "binning complet", "nm", "XL", "LibreOffice Calc"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(subject))) << subject;
}

}  // namespace
