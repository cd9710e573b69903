#pragma once

class QCoreApplication;

// Makes Qt's own texts French whatever the system's language: buttons of the message and
// input boxes, the child windows' system menu, the line edits' context menu, the file
// dialogs, which are Qt's own, not the desktop's. Returns false when Qt's French translation
// is not installed.
bool installFrench(QCoreApplication& application);

// Before the application exists: the system locale, which Qt's file dialogs read for
// dates, sizes and numbers ("21 Dec 2026", "0 bytes"), is made French unless the system's
// already is. Only the categories that words and numbers come from change; the
// character set stays the system's, so typing accents works as before.
void preferFrenchSystemLocale();
