#pragma once

#include <QString>

// Names the learner typed are shown as typed, whatever Qt reads into them.

// A window title treats "[*]" as the modified-marker placeholder; "[*][*]" shows "[*]".
inline QString literalWindowTitle(QString title)
{
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// A button caption treats "&" as the mark of a keyboard shortcut; "&&" shows "&".
inline QString literalButtonText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
