#include "French.h"

#include "MissingFrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <initializer_list>

bool installFrench(QCoreApplication& application)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The desktop's own file dialog (GTK's) speaks the machine's language, English where no
    // French locale is generated: Qt's own dialog reads the translations below.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Asked after Qt's translation, which it fills in where that one is silent.
    QCoreApplication::installTranslator(new MissingFrench(&application));
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void preferFrenchSystemLocale()
{
    const QByteArray french("fr_FR.UTF-8");
    // LC_ALL would beat every category set below: its value stays for the character set.
    const QByteArray all = qgetenv("LC_ALL");
    // LC_ALL=en_US.UTF-8 moves to LC_CTYPE if that is empty, and then stands in for LANG below:
    // categories left unset become fr_FR.UTF-8, while one already set to fr_CA.UTF-8 is kept.
    if (!all.isEmpty()) {
        if (all.startsWith("fr"))
            return;
        qunsetenv("LC_ALL");
        if (qEnvironmentVariableIsEmpty("LC_CTYPE"))
            qputenv("LC_CTYPE", all);
    }
    const QByteArray lang = all.isEmpty() ? qgetenv("LANG") : all;
    for (const char* category :
         {"LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LC_MESSAGES", "LC_MEASUREMENT", "LC_PAPER"}) {
        const QByteArray value = qgetenv(category);
        if (!(value.isEmpty() ? lang : value).startsWith("fr"))
            qputenv(category, french);
    }
}
