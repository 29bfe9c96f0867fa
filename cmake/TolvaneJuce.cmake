# How the project uses JUCE.
#
# JUCE modules are INTERFACE libraries whose sources compile into every target
# that links them. The engine and editor libraries therefore see JUCE's headers
# and configuration only (tolvane_juce_headers); the module code comes from
# tolvane_juce for tests and tools, and from juce_add_plugin's own shared-code
# target for the VST2 plug-in. Both use the same configuration flags below, so
# every translation unit sees the same JUCE class layouts.

# Exact IEEE arithmetic: the rendered waveform and the audio are defined to the
# last bit, so no contraction into FMA, no fast-math, no -march=native.
add_library(tolvane_exact_math INTERFACE)
target_compile_options(tolvane_exact_math INTERFACE -ffp-contract=off -fno-fast-math)

if(TOLVANE_SANITIZE)
    add_compile_options(-fsanitize=${TOLVANE_SANITIZE} -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${TOLVANE_SANITIZE})
endif()

set(TOLVANE_JUCE_CONFIG
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

set(TOLVANE_JUCE_MODULES
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_audio_basics
    juce::juce_audio_devices
    juce::juce_audio_processors
    juce::juce_graphics
    juce::juce_gui_basics)

# The compiled JUCE modules for everything that is not the plug-in itself.
add_library(tolvane_juce STATIC)
target_link_libraries(tolvane_juce
    PRIVATE ${TOLVANE_JUCE_MODULES}
    PUBLIC juce::juce_recommended_config_flags tolvane_exact_math)
target_compile_definitions(tolvane_juce PUBLIC ${TOLVANE_JUCE_CONFIG}
    JUCE_PLUGINHOST_VST=0 JUCE_PLUGINHOST_VST3=0 JUCE_PLUGINHOST_LADSPA=0 JUCE_PLUGINHOST_LV2=0)
target_compile_definitions(tolvane_juce INTERFACE
    $<TARGET_PROPERTY:tolvane_juce,COMPILE_DEFINITIONS>)
target_include_directories(tolvane_juce INTERFACE
    $<TARGET_PROPERTY:tolvane_juce,INCLUDE_DIRECTORIES>)
set_target_properties(tolvane_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Debian's JUCE leaves out its bundled image and compression libraries: the
# system ones are linked instead, here and in the plug-in.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TOLVANE_IMAGE_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg zlib)
target_link_libraries(tolvane_juce PUBLIC PkgConfig::TOLVANE_IMAGE_LIBS)

# Headers and configuration only, for the project's own libraries.
add_library(tolvane_juce_headers INTERFACE)
target_include_directories(tolvane_juce_headers INTERFACE
    $<TARGET_PROPERTY:tolvane_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(tolvane_juce_headers INTERFACE
    $<TARGET_PROPERTY:tolvane_juce,COMPILE_DEFINITIONS>)
target_link_libraries(tolvane_juce_headers INTERFACE
    juce::juce_recommended_config_flags tolvane_exact_math)

# Warnings for the project's own code (never -Werror: JUCE headers warn under GCC 12).
add_library(tolvane_warnings INTERFACE)
target_compile_options(tolvane_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
