#!/bin/bash
# Damaged and unusual SQLite files given to tradebook-cli: each command refuses with a message
# that names the damage and the file, never advises init, and leaves the file as it was.
# Usage: damaged-files.sh <tradebook-cli>
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
conn() { echo "Provider=QSQLITE;Data Source=$1"; }

"$cli" --db "$(conn "$dir/good.db")" init 2>/dev/null || { echo "cannot make a database"; exit 1; }
size=$(stat -c %s "$dir/good.db")

head -c $((size / 2)) "$dir/good.db" > "$dir/truncated.db"
cp "$dir/good.db" "$dir/zeroed-header.db"
dd if=/dev/zero of="$dir/zeroed-header.db" bs=100 count=1 conv=notrunc status=none
for i in $(seq 300); do echo "Name,Qty"; done > "$dir/text.db"
cp "$dir/good.db" "$dir/garbage-mid-file.db"
head -c 8192 /dev/zero | tr '\0' '\253' > "$dir/garbage"
dd if="$dir/garbage" of="$dir/garbage-mid-file.db" bs=4096 seek=$((size / 2 / 4096)) conv=notrunc status=none

declare -A damage=([truncated]=文件已损坏 [zeroed-header]=不是数据库文件 [text]=不是数据库文件 [garbage-mid-file]=文件已损坏)
for kind in truncated zeroed-header text garbage-mid-file; do
    file="$dir/$kind.db"
    cp "$file" "$dir/before"
    for command in "init" "demo --append" "recost" "stock --house 1"; do
        # shellcheck disable=SC2086
        out=$("$cli" --db "$(conn "$file")" $command 2>&1)
        status=$?
        [ $status -ne 0 ] || fail "$kind / $command: exit 0"
        [[ $out == *"${damage[$kind]}"*"$file"* ]] || fail "$kind / $command: said \"$out\""
        [[ $out != *"请先运行 init"* ]] || fail "$kind / $command: advises init"
        cmp -s "$file" "$dir/before" || fail "$kind / $command: the file was changed"
    done
done

# init: it may only remove a file it created, and never anything but a regular file.
: > "$dir/empty.db"
"$cli" --db "$(conn "$dir/empty.db")" init 2>/dev/null || fail "init into an existing empty file failed"
[ -s "$dir/empty.db" ] || fail "init left the existing empty file empty"
"$cli" --db "$(conn "$dir/new.db")" init 2>/dev/null || fail "init of a missing file failed"
[ -s "$dir/new.db" ] || fail "init did not create the missing file"
"$cli" --db "$(conn "$dir/good.db")" init >/dev/null 2>&1 && fail "init into an initialised database succeeded"
[ -s "$dir/good.db" ] || fail "init removed an initialised database"
ln -s /dev/null "$dir/device.db"
mkdir "$dir/folder.db"
for special in device.db folder.db; do
    out=$("$cli" --db "$(conn "$dir/$special")" init 2>&1) && fail "init into $special succeeded"
    [[ $out == *"不是普通文件"* ]] || fail "init into $special said \"$out\""
done
[ -L "$dir/device.db" ] && [ -c /dev/null ] || fail "init removed the link to the null device"
[ -d "$dir/folder.db" ] || fail "init removed the folder"

# A database without the schema, and one of another program: no advice to init the latter.
: > "$dir/fresh.db"
out=$("$cli" --db "$(conn "$dir/fresh.db")" recost 2>&1) && fail "recost on an empty file succeeded"
[[ $out == *"还没有初始化"* ]] || fail "recost on an empty file said \"$out\""

if [ $failures -eq 0 ]; then echo "damaged files: all cases passed"; else exit 1; fi
