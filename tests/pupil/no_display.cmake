# Starts the program with no display to reach: one French line, status 1, no abort.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
            ${APP}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "exit status ${status}, expected 1\n${err}")
endif()
string(STRIP "${err}" err)
if(NOT err STREQUAL "Le Quimbol ne peut pas s'ouvrir : aucun écran graphique n'est disponible (variable DISPLAY vide ?).")
    message(FATAL_ERROR "unexpected output:\n${err}")
endif()
