# vemlor_layer(NAME SOURCES file... [LINKS target...])
#
# Every folder under src/ is one layer and one static library, vemlor_NAME.
# Its headers are included as "NAME/file.hpp". A layer's include path holds
# only its own folder and, through what it links, the folders of the layers
# below it, so an include of a higher layer does not build.
function(vemlor_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
    set(root ${CMAKE_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
    add_library(vemlor_${name} STATIC ${arg_SOURCES})
    target_include_directories(vemlor_${name} PUBLIC ${root})
    target_compile_features(vemlor_${name} PUBLIC cxx_std_20)
    target_link_libraries(vemlor_${name} PUBLIC ${arg_LINKS} vemlor_sanitizers PRIVATE vemlor_warnings)
endfunction()
