/*
 * Gives the widgets of a teacher's window their shared look and keyboard behaviour. The callers
 * create the label, the table and the program view and pass them to the setup functions; stacked
 * then puts two widgets in one splitter.
 */
#include "TeacherTableParts.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>

void TeacherTableParts::setUpSummary(QLabel& summary, const QString& objectName)
{
    summary.setObjectName(objectName);
    summary.setWordWrap(true);
    // Plain text keeps a "<" in a name from being read as markup.
    summary.setTextFormat(Qt::PlainText);
    // Focusable, so that a screen reader speaks it when the window opens.
    summary.setFocusPolicy(Qt::StrongFocus);
    summary.setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

void TeacherTableParts::setUpTable(QTableView& table, const QString& objectName,
                                   const QString& accessibleName)
{
    table.setObjectName(objectName);
    table.setAccessibleName(accessibleName);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the next control instead of walking through the cells.
    table.setTabKeyNavigation(false);
    table.setWordWrap(true);
    table.verticalHeader()->setVisible(false);
}

void TeacherTableParts::setUpDetails(QPlainTextEdit& details, const QString& objectName)
{
    details.setObjectName(objectName);
    details.setAccessibleName(
        QCoreApplication::translate("TeacherTableParts", "Programme de l'élève"));
    details.setReadOnly(true);
    // Each line of the listing stays on one row, so its indentation can still be read.
    details.setLineWrapMode(QPlainTextEdit::NoWrap);
    details.setTabChangesFocus(true);
}

QSplitter* TeacherTableParts::stacked(QWidget* parent, QWidget* table, QWidget* details)
{
    auto* splitter = new QSplitter(Qt::Vertical, parent);
    // addWidget hands both widgets to the splitter, which deletes them with itself; parent owns
    // the splitter in turn.
    splitter->addWidget(table);
    splitter->addWidget(details);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    return splitter;
}
