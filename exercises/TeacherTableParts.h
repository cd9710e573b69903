#pragma once

#include <QString>

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class QWidget;

// What the teacher's table windows ("Classe", "Bilan") share: a summary line a screen reader
// speaks when it takes the focus, a read-only table, and the chosen pupil's view under it.
namespace TeacherTableParts {

void setUpSummary(QLabel& summary, const QString& objectName);
void setUpTable(QTableView& table, const QString& objectName, const QString& accessibleName);
void setUpDetails(QPlainTextEdit& details, const QString& objectName);
// The table above the pupil's view, the table taking the more room.
QSplitter* stacked(QWidget* parent, QWidget* table, QWidget* details);

} // namespace TeacherTableParts
