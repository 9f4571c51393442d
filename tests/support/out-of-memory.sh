#!/bin/sh
# Runs a tool with its address space capped and expects it to end on its out-of-memory message
# with exit status 3, not with an abort.
#   out-of-memory.sh LIMIT_KB MESSAGE PROGRAM [ARGUMENTS...]
limit=$1
message=$2
shift 2
ulimit -v "$limit" || exit 1
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 3 ]; then
  echo "exit status $status, not 3"
  exit 1
fi
case $output in
  *"$message"*) exit 0 ;;
esac
echo "the message '$message' is missing"
exit 1
