#!/usr/bin/env bash
# Fails when a shell folder includes an SDL, POSIX or <filesystem> header, or a host header.
src=${1:?source folder}
bad=$(grep -nE '#include *[<"](SDL|filesystem|unistd|fcntl|sys/|dirent|pthread|termios|pty|vterm|png|nlohmann)' \
      "$src"/{state,app,gfx,input,wm,widgets,desktop,launcher,apps,fileman}/*.{h,cpp} 2>/dev/null)
bad+=$(grep -nE '#include *"host/' "$src"/{state,app,gfx,input,wm,widgets,desktop,launcher,apps,fileman,platform}/*.{h,cpp} 2>/dev/null)
bad+=$(grep -nE '\b(fopen|opendir|getenv|system)\(' "$src"/{state,app,gfx,input,wm,widgets,desktop,launcher,apps,fileman}/*.cpp 2>/dev/null)
if [[ -n "$bad" ]]; then
    echo "$bad"
    exit 1
fi
echo "shell includes only its own and platform headers"
