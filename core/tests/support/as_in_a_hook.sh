#!/usr/bin/env bash
# as_in_a_hook.sh PROGRAM [ARGUMENT...]: runs a test program as a git hook would, with the variables that name a
# repository, an index and `git -c` settings pointing at a repository made for the purpose, and fails when the program
# fails or that repository is not exactly as it was.
set -euo pipefail

sentinel=$(mktemp -d)
trap 'rm -rf "$sentinel"' EXIT
# This script's own git, wherever it is run from.
own_git() { env -i PATH="$PATH" HOME="$sentinel" GIT_CONFIG_NOSYSTEM=1 git -C "$sentinel" "$@"; }
state() {
  own_git log --all --format='%H %P %an %s'
  own_git for-each-ref
  own_git ls-files --stage
  own_git config --list --local
  own_git status --porcelain
}

own_git init --quiet --initial-branch=sentinel
echo kept >"$sentinel/kept"
own_git add kept
own_git -c user.name=Sentinel -c user.email=sentinel@example.com commit --quiet --message=kept
echo staged >"$sentinel/staged"
own_git add staged
before=$(state)

GIT_DIR="$sentinel/.git" GIT_WORK_TREE="$sentinel" GIT_INDEX_FILE="$sentinel/.git/index" \
  GIT_CONFIG_PARAMETERS="'status.showuntrackedfiles'='no' 'core.hookspath'='$sentinel/.git/no-hooks'" "$@" || status=$?

after=$(state)
if [[ $before != "$after" ]]; then
  echo "The tests changed the repository that the environment named:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  exit 1
fi
exit "${status:-0}"
