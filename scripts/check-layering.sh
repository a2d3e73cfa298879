#!/usr/bin/env bash
# Fails when a file includes a folder it may not use: the platform knows no game and no program,
# and the game folders know no program (ARCHITECTURE.md, "Who may use whom").
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
check() {  # FOLDER PATTERN WHAT
    local found
    found=$(grep -rnE "#include \"($2)/" --include='*.h' --include='*.cpp' "$1" || true)
    if [ -n "$found" ]; then
        echo "$1 may not include $3:"
        echo "$found"
        status=1
    fi
}
check platform 'framework|presentation|battle|matches|progression|services|app' 'the game or the program'
for dir in framework presentation battle matches progression services; do
    check "$dir" 'app' 'the program'
done
[ $status -eq 0 ] && echo "layering: every include stays within what its folder may use"
exit $status
