# Named JSON documents embedded at build time.
#
# checkpoint_embed_documents(TARGET FILE...) compiles the files into TARGET as one table, read with
# `content::EmbeddedDocument("name.json")` (embedded_documents.hpp beside this file's users).
# Each file is read as bytes, so its text needs no escaping; an edit rebuilds the table.
#
# Run as a script (cmake -P) it writes the table: -DOUTPUT=file.cpp -DFILES="a;b".

if(CMAKE_SCRIPT_MODE_FILE)
    set(body "// Generated from the documents under content/data; edit those, not this file.\n")
    string(APPEND body "#include \"content/embedded_documents.hpp\"\n\n#include <cstddef>\n#include <optional>\n#include <string_view>\n\n")
    string(APPEND body "namespace content {\n\nnamespace {\n\n")
    set(entries "")
    set(index 0)
    foreach(file IN LISTS FILES)
        get_filename_component(name "${file}" NAME)
        file(READ "${file}" hex HEX)
        string(LENGTH "${hex}" length)
        math(EXPR size "${length} / 2")
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
        string(APPEND body "constexpr char kDocument${index}[] = {${bytes} '\\0'};\n")
        string(APPEND entries "    {\"${name}\", std::string_view(kDocument${index}, ${size})},\n")
        math(EXPR index "${index} + 1")
    endforeach()
    string(APPEND body "\nstruct Entry {\n    std::string_view name;\n    std::string_view text;\n};\n\n")
    string(APPEND body "constexpr Entry kDocuments[] = {\n${entries}};\n\n}  // namespace\n\n")
    string(APPEND body "std::optional<std::string_view> EmbeddedDocument(std::string_view name) {\n")
    string(APPEND body "    for (const auto& entry : kDocuments)\n        if (entry.name == name)\n")
    string(APPEND body "            return entry.text;\n    return std::nullopt;\n}\n\n}  // namespace content\n")
    file(WRITE "${OUTPUT}.tmp" "${body}")
    file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
    file(REMOVE "${OUTPUT}.tmp")
    return()
endif()

set(CHECKPOINT_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(checkpoint_embed_documents target)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded_documents.cpp")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DFILES=${ARGN}" -P "${CHECKPOINT_EMBED_SCRIPT}"
        DEPENDS ${ARGN} "${CHECKPOINT_EMBED_SCRIPT}"
        COMMENT "Embedding the documents of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE "${output}")
endfunction()
