# Checks the libraries' dependencies against cmake/layers.cmake (cmake -P, -DLAYERS=file written by
# checkpoint_write_layers, -DSOURCE_DIR=the project's root). Fails, naming each fault, when
# - a library links a project library it may not (one above it, or sideways), or
# - a library's sources include a header of a project library it does not link itself.

cmake_minimum_required(VERSION 3.25)
include("${LAYERS}")

# The library that owns the header an include names, or nothing for an outside header.
function(owner_of include result)
    set(owner "")
    foreach(library IN LISTS LIBRARIES)
        string(LENGTH "${FOLDER_${library}}/" length)
        string(SUBSTRING "${include}" 0 ${length} prefix)
        if(prefix STREQUAL "${FOLDER_${library}}/")
            set(owner ${library})
        endif()
    endforeach()
    set(${result} "${owner}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(library IN LISTS LIBRARIES)
    foreach(link IN LISTS LINKS_${library})
        if(NOT link IN_LIST ALLOWED_${library})
            list(APPEND faults "${library} links ${link}, which it may not (cmake/layers.cmake)")
        endif()
    endforeach()

    file(GLOB_RECURSE sources "${SOURCE_DIR}/${FOLDER_${library}}/*.cpp" "${SOURCE_DIR}/${FOLDER_${library}}/*.hpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" lines REGEX "^#include \"")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" include "${line}")
            owner_of("${include}" owner)
            if(owner STREQUAL "" OR owner STREQUAL library OR owner IN_LIST LINKS_${library})
                continue()
            endif()
            file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
            list(APPEND faults "${shown} (${library}) includes ${include} of ${owner}, which ${library} does not link")
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Library dependencies that break the layers:\n  ${text}")
endif()
message(STATUS "Library dependencies point one way")
