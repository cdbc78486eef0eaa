# Sourced, not run: the game as ./run starts it, for ./run and the scripts that
# measure a launch. Given the project's root, sets two arrays:
#   host_environment  the variables the Java machine starts with (host/java-environment)
#   game_java         the Java machine, its options, the host's class archive and the
#                     game's library folder and jar, all by full path
# A caller starts `env "${host_environment[@]}" [wrappers...] "${game_java[@]}" [game options]`.
game_command() {
  local root=$1
  mapfile -t host_environment < <(grep -E '^[A-Za-z_][A-Za-z0-9_]*=' "$root/host/java-environment")
  game_java=(java @"$root/host/java-options" -XX:SharedArchiveFile="$root/build/lib/tarmaquest.jsa"
    -Djava.library.path="$root/build/lib" -jar "$root/build/lib/tarmaquest.jar")
}
