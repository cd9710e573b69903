/*
 * Builds the table of tools once and lets callers read, set and name the permission behind a row
 * without knowing its kind. An action or a sensor is reached by its index in an array of
 * AllowedTools, a flag through a pointer to a bool member. The three accessors switch on the same
 * group, so a new group needs a branch in each. The names of the file's lists are gathered from
 * the table's rows.
 */
#include "Tools.h"

#include "ExerciseFormat.h"
#include "ProgramWords.h"
#include "Sensors.h"

#include <QCoreApplication>

namespace F = ExerciseFormat::Field;

bool Tool::allowedIn(const AllowedTools& tools) const
{
    switch (group) {
    case Group::Action:
        return tools.actions[size_t(index)];
    case Group::Sensor:
        return tools.sensors[size_t(index)];
    case Group::Flag:
        break;
    }
    // Only a flag gets here: the rows of the other groups keep a null pointer, which must not be
    // read through.
    return tools.*flag;
}

void Tool::setIn(AllowedTools& tools, bool allowed) const
{
    switch (group) {
    case Group::Action:
        tools.actions[size_t(index)] = allowed;
        return;
    case Group::Sensor:
        tools.sensors[size_t(index)] = allowed;
        return;
    case Group::Flag:
        tools.*flag = allowed;
        return;
    }
}

QLatin1String Tool::word() const
{
    switch (group) {
    case Group::Action:
        return Words::actions[size_t(index)];
    case Group::Sensor:
        return Sensors::words[size_t(index)];
    case Group::Flag:
        break;
    }
    // A flag is in no list of names, so it has no word here.
    return {};
}

const QList<Tool>& Tools::all()
{
    // Built at the first call and kept: a translator installed later does not change the caption
    // "Procédures".
    static const QList<Tool> tools = [] {
        QList<Tool> list;
        // The same index reaches into both arrays, so a length that differed would read or write
        // out of range.
        static_assert(std::tuple_size_v<decltype(AllowedTools::actions)> == Words::actions.size());
        for (int i = 0; i < int(Words::actions.size()); ++i)
            list << Tool{.group = Tool::Group::Action,
                         .index = i,
                         .objectName = QStringLiteral("ChkAction(%1)").arg(i),
                         .caption = Words::actions[size_t(i)],
                         .column = 0,
                         .fileList = F::Actions,
                         .fileFlag = {}};
        for (int i = 0; i < Sensors::count; ++i)
            list << Tool{.group = Tool::Group::Sensor,
                         .index = i,
                         .objectName = QStringLiteral("ChkCapteur(%1)").arg(i),
                         .caption = Sensors::words[size_t(i)],
                         .column = 1,
                         .fileList = F::Capteurs,
                         .fileFlag = {}};
        const auto word = [](QLatin1String w) { return QString(w).trimmed(); };
        const struct {
            bool AllowedTools::*flag;
            const char* objectName;
            QString caption;
            int column;
            QLatin1String field;
        } flags[] = {
            {&AllowedTools::si, "ChkSi", word(Words::Si), 2, F::Si},
            {&AllowedTools::tq, "ChkTq", word(Words::Tq), 2, F::Tq},
            {&AllowedTools::procedures, "ChkProcedures",
             QCoreApplication::translate("ExerciseWindow", "Procédures"), 2, F::Procedures},
            {&AllowedTools::non, "ChkNon", word(Words::Non), 3, F::Non},
            {&AllowedTools::et, "ChkEt", word(Words::Et), 3, F::Et},
            {&AllowedTools::ou, "ChkOu", word(Words::Ou), 3, F::Ou},
        };
        for (const auto& f : flags)
            list << Tool{.group = Tool::Group::Flag,
                         .flag = f.flag,
                         .objectName = QLatin1String(f.objectName),
                         .caption = f.caption,
                         .column = f.column,
                         .fileList = {},
                         .fileFlag = f.field};
        return list;
    }();
    return tools;
}

QList<QLatin1String> Tools::fileLists()
{
    QList<QLatin1String> lists;
    // Rows of flags have an empty list name and are skipped; the first row of each list fixes its
    // place, so the actions' list comes before the sensors'.
    for (const Tool& tool : all())
        if (!tool.fileList.isEmpty() && !lists.contains(tool.fileList))
            lists << tool.fileList;
    return lists;
}
