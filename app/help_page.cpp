// The help page and the maker's web page, opened from the main window.
#include "app/help_page.h"

#include "app/form1.h"
#include "app/openurl.h"
#include "platform/rtl/filenames.h"
#include "platform/shell/shell_execute.h"

#include <QFile>

namespace orvanel {

QString HelpPagePath(const QString& folder) { return folder + QLatin1Char('/') + QStringLiteral("orvanel.htm"); }

void TForm1::Image1Click(TObject* /*Sender*/) { openurl(QString::fromLatin1(kMakerWebPage)); }

void TForm1::BitBtn1Click(TObject* /*Sender*/)
{
    const QByteArray path = QFile::encodeName(HelpPagePath(rtl::GetCurrentDir()));
    shell::ShellExecuteA(Form1->Handle(), "open", path.constData(), "", "", shell::SW_SHOWMAXIMIZED);
}

}  // namespace orvanel
