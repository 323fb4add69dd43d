// The git that tests, measurements and the programs they start run, as git's own test suite runs it: in a repository
// of their own and under settings of their own. Run from a hook, a test would otherwise act on the hook's repository,
// which git hands down in GIT_DIR and GIT_INDEX_FILE, under the `git -c` settings of GIT_CONFIG_PARAMETERS.
import { execFileSync } from "node:child_process";

/** No settings of the machine or the user, and one author at one time. */
export const GIT_TEST_SETTINGS: Readonly<Record<string, string>> = {
  GIT_CONFIG_NOSYSTEM: "1",
  GIT_CONFIG_GLOBAL: "/dev/null",
  ...Object.fromEntries(
    ["AUTHOR", "COMMITTER"].flatMap((role) => [
      [`GIT_${role}_NAME`, "Test"],
      [`GIT_${role}_EMAIL`, "test@example.com"],
      [`GIT_${role}_DATE`, "@1112911993 +0000"],
    ]),
  ),
};

/** This process's environment without any variable of git's, then the tests' own settings. */
function testGitEnvironment(): Record<string, string> {
  const inherited = Object.entries(process.env).filter(
    (entry): entry is [string, string] => entry[1] !== undefined && !entry[0].startsWith("GIT_"),
  );
  // The user's own ignore and attributes files lie under XDG_CONFIG_HOME, whatever the settings say.
  return { ...Object.fromEntries(inherited), ...GIT_TEST_SETTINGS, XDG_CONFIG_HOME: "/dev/null" };
}

/** Runs git in `cwd` to its end, with `input` on its standard input, and answers its output; throws when it fails. */
export function git(cwd: string, args: string[], input?: string): string {
  return execFileSync("git", args, { cwd, input, env: testGitEnvironment(), encoding: "utf8", stdio: "pipe" });
}
