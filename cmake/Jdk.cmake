# The installed JDK: jni.h for the native bridge and javac/jar/java for the
# desktop host and the tests that run the bridge in a real virtual machine.
# FindJNI does not find Debian's JDK on its own; JAVA_HOME is taken from the
# real path of javac (…/bin/javac → …). Only the headers are used: the game
# library runs inside a host's virtual machine and never links libjvm.
find_program(TARMAQUEST_JAVAC javac REQUIRED)
file(REAL_PATH ${TARMAQUEST_JAVAC} javac_path)
cmake_path(GET javac_path PARENT_PATH java_bin)
cmake_path(GET java_bin PARENT_PATH JAVA_HOME)
find_package(JNI REQUIRED)
find_package(Java 11 REQUIRED COMPONENTS Development Runtime)
include(UseJava)
# String joins compile to plain builder calls: the default bootstraps a method
# handle chain at a machine's first join, some 15 ms of the game's launch.
set(CMAKE_JAVA_COMPILE_FLAGS -encoding UTF-8 -Xlint:all -Werror -XDstringConcat=inline)

add_library(jni_headers INTERFACE)
target_include_directories(jni_headers SYSTEM INTERFACE ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
