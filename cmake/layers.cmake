# Which project library may link which: app -> content -> game -> ads -> analytics -> platform,
# and inside platform everything rests on the engine. Each library names the libraries it may
# link; an edge that is not listed (one pointing up, or sideways where none is allowed) fails the
# configure step, and the `layers` test fails on it too. Keep the lists in the order of the arrows.
#
# The same table serves the check of the sources: a library's files include headers only of the
# libraries it links (and its own), so that every library declares what it builds on.

set(CHECKPOINT_PLATFORM_BASE platform_engine)
set(CHECKPOINT_PLATFORM_LIBRARIES
    platform_engine platform_storage platform_physics platform_animation platform_audio
    platform_particles platform_render platform_ui platform_input platform_device
    platform_services platform_packages)

set(CHECKPOINT_ALLOWED_platform_engine "")
foreach(leaf storage physics animation audio particles render ui input device services)
    set(CHECKPOINT_ALLOWED_platform_${leaf} ${CHECKPOINT_PLATFORM_BASE})
endforeach()
# The net module's code (libcurl, cpp-httplib) serves the device's HTTP client and loopback
# endpoint; nothing links it but the programs that do without the module (tests, benchmarks).
set(CHECKPOINT_ALLOWED_platform_net ${CHECKPOINT_PLATFORM_BASE} platform_device)
# The player and world packages stand on the engine's own systems, never on device or services.
set(CHECKPOINT_ALLOWED_platform_packages
    platform_engine platform_physics platform_audio platform_input platform_render platform_ui)

set(CHECKPOINT_ALLOWED_analytics ${CHECKPOINT_PLATFORM_LIBRARIES})
set(CHECKPOINT_ALLOWED_ads ${CHECKPOINT_PLATFORM_LIBRARIES} analytics)
set(CHECKPOINT_ALLOWED_game_session ${CHECKPOINT_PLATFORM_LIBRARIES} analytics ads)
set(CHECKPOINT_ALLOWED_game_checkpoint ${CHECKPOINT_ALLOWED_game_session} game_session)
set(CHECKPOINT_ALLOWED_game_inspection ${CHECKPOINT_ALLOWED_game_session} game_session)
set(CHECKPOINT_ALLOWED_content ${CHECKPOINT_ALLOWED_game_session} game_session game_checkpoint game_inspection)
set(CHECKPOINT_ALLOWED_app_lib ${CHECKPOINT_ALLOWED_content} content)

# checkpoint_write_layers(FILE): writes, for every project library, its folder, the project
# libraries it links directly and the ones it may link, as a script the check reads.
function(checkpoint_write_layers file)
    get_property(libraries GLOBAL PROPERTY CHECKPOINT_LIBRARIES)
    set(text "# Generated at configure time by cmake/layers.cmake.\nset(LIBRARIES \"${libraries}\")\n")
    foreach(library IN LISTS libraries)
        get_target_property(links ${library} LINK_LIBRARIES)
        set(project_links "")
        foreach(link IN LISTS links)
            if(link IN_LIST libraries)
                list(APPEND project_links ${link})
            endif()
        endforeach()
        get_target_property(folder ${library} CHECKPOINT_FOLDER)
        if(NOT DEFINED CHECKPOINT_ALLOWED_${library})
            message(FATAL_ERROR "cmake/layers.cmake does not place the library ${library}")
        endif()
        string(APPEND text "set(FOLDER_${library} \"${folder}\")\n")
        string(APPEND text "set(LINKS_${library} \"${project_links}\")\n")
        string(APPEND text "set(ALLOWED_${library} \"${CHECKPOINT_ALLOWED_${library}}\")\n")
    endforeach()
    file(WRITE "${file}" "${text}")
endfunction()
