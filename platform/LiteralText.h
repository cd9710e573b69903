#pragma once

#include <QString>

// Names the learner typed are shown as typed, whatever Qt reads into them.

// A window title treats "[*]" as the modified-marker placeholder; "[*][*]" shows "[*]".
inline QString literalWindowTitle(QString title)
{
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// A caption as it reads, without the mark of its keyboard letter: "&Fichier" is "Fichier",
// "A && B" is "A & B".
inline QString withoutMnemonic(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text.at(i);
    }
    return plain;
}

// A button caption treats "&" as the mark of a keyboard shortcut; "&&" shows "&".
inline QString literalButtonText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
