# Compiles the Java sources of a test program with javac and lets the test
# start a real JVM: links libjvm (with its folder on the run path) and
# defines JAVA_TEST_CLASS_PATH, the folder of the compiled classes.
#
#   include(${CMAKE_SOURCE_DIR}/tests/platform/JavaTestClasses.cmake)
#   add_java_test_classes(test_app ${CMAKE_CURRENT_SOURCE_DIR}/java/com/pelmor/JniTavi.java)
find_package(Java 17 REQUIRED COMPONENTS Development)

function(add_java_test_classes target)
  set(classes_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_java_classes)
  set(stamp ${classes_dir}/.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${classes_dir}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -d ${classes_dir} ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARGN}
    COMMENT "Compiling the Java classes of ${target}"
    VERBATIM)
  add_custom_target(${target}_java DEPENDS ${stamp})
  add_dependencies(${target} ${target}_java)
  target_link_libraries(${target} PRIVATE ${JAVA_JVM_LIBRARY})
  get_filename_component(jvm_dir ${JAVA_JVM_LIBRARY} DIRECTORY)
  set_property(TARGET ${target} APPEND PROPERTY BUILD_RPATH ${jvm_dir})
  target_compile_definitions(${target} PRIVATE JAVA_TEST_CLASS_PATH="${classes_dir}")
endfunction()
