# Fills velmora.1.in: the version, and the OPTIONS paragraphs as velmora prints them from its
# option table. Run by the build with VELMORA, INPUT, OUTPUT, VELMORA_VERSION, VELMORA_BUILD.
execute_process(COMMAND ${VELMORA} --manual-options
                OUTPUT_VARIABLE VELMORA_OPTIONS OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR VELMORA_OPTIONS STREQUAL "")
    message(FATAL_ERROR "velmora --manual-options failed (${status})")
endif()
configure_file(${INPUT} ${OUTPUT} @ONLY)
