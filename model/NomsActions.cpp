/*
 * Builds the action texts on the first call and returns that same array afterwards.
 */
#include "NomsActions.h"

#include "ProgramWords.h"

const std::array<QString, 4>& NomsActions()
{
    static const std::array<QString, 4> names{Words::actions[0], Words::actions[1],
                                              Words::actions[2], Words::actions[3]};
    return names;
}
