#pragma once
// Passes the fence: Qt Core and Qt Gui only.
#include <QObject>
#include <QtCore/QString>
#include <QUndoStack>
#include <QImage>
