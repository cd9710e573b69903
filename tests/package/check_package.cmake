# Makes the package with CPack, unpacks it with dpkg -x and checks what it holds.
file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT})
execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${ROOT}/out
                        -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip
                        # The libraries' dependencies are dpkg-shlibdeps' own work, and
                        # lintian, in scripts/package, fails a package without them.
                        -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF
                WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
set(deb ${ROOT}/out/quimbol_${VERSION}_amd64.deb)
if(NOT status EQUAL 0 OR NOT EXISTS ${deb})
    message(FATAL_ERROR "cpack failed (${status}):\n${out}")
endif()
execute_process(COMMAND dpkg-deb -x ${deb} ${ROOT}/installed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg -x failed")
endif()

set(root ${ROOT}/installed)
set(expected
    usr/bin/quimbol
    usr/share/applications/quimbol.desktop
    usr/share/mime/packages/quimbol.xml
    usr/share/metainfo/${APPSTREAM_ID}.metainfo.xml
    usr/share/man/man1/quimbol.1.gz
    usr/share/doc/quimbol/copyright
    usr/share/doc/quimbol/changelog.gz
    usr/share/icons/hicolor/scalable/apps/quimbol.svg)
foreach(side 16 22 24 32 48 64 128 256)
    list(APPEND expected usr/share/icons/hicolor/${side}x${side}/apps/quimbol.png)
endforeach()
foreach(path ${expected})
    if(NOT EXISTS ${root}/${path})
        message(FATAL_ERROR "the package lacks ${path}")
    endif()
endforeach()
# Nothing outside /usr: the settings and the school's exercises are the machine's own.
file(GLOB top RELATIVE ${root} ${root}/*)
if(NOT top STREQUAL "usr")
    message(FATAL_ERROR "the package installs outside /usr: ${top}")
endif()

# What a fresh system needs to run it in French with its fonts, and a description.
execute_process(COMMAND dpkg-deb -f ${deb} Depends Version Description OUTPUT_VARIABLE fields)
foreach(wanted "qt6-translations-l10n" "fonts-comic-neue" "qt6-qpa-plugins"
               "Version: ${VERSION}\n" "Le Quimbol est un petit environnement")
    string(FIND "${fields}" "${wanted}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package's fields lack \"${wanted}\":\n${fields}")
    endif()
endforeach()

# The program as installed, with no display, answers with the project's version.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        QT_QPA_PLATFORM=xcb ${root}/usr/bin/quimbol --version
                RESULT_VARIABLE status OUTPUT_VARIABLE version ERROR_VARIABLE err TIMEOUT 30)
if(NOT status EQUAL 0 OR NOT version STREQUAL "Le Quimbol ${VERSION}\n")
    message(FATAL_ERROR "--version: status ${status}, \"${version}\" ${err}")
endif()
file(REMOVE_RECURSE ${ROOT})
