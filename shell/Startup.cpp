/*
 * Two startup steps: loading Qt's own Simplified Chinese strings, and reporting how opening the
 * data module went.
 */
#include "Startup.h"
#include "DMsales.h"
#include "Messages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Startup {

bool installChineseTranslations()
{
    // Parented to the application, so it lives as long as the application does; it is deleted at
    // once when the file fails to load.
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_zh_CN"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    return QCoreApplication::installTranslator(t);
}

bool announceDatabase(const TfrmDMcarsales &dataModule)
{
    // A newly created database is announced before any open error is checked, so both messages can
    // appear.
    if (dataModule.createdDatabase())
        Msg::information((dataModule.filledEmptyFile()
                              ? QStringLiteral("数据库文件是空的，已在其中新建数据库：\n%1")
                              : QStringLiteral("数据库文件不存在，已新建数据库：\n%1"))
                             .arg(dataModule.databasePath()));
    if (dataModule.openError().isEmpty())
        return true;
    Msg::error(dataModule.openError());
    return false;
}

} // namespace Startup
