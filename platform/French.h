#pragma once

class QCoreApplication;

// Makes Qt's own texts French whatever the system's language: buttons of the message and
// input boxes, the child windows' system menu, the line edits' context menu, the file
// dialogs. Returns false when Qt's French translation is not installed.
bool installFrench(QCoreApplication& application);
