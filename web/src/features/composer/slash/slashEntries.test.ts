import { expect, it } from "vitest";
import { translate } from "../../../i18n/translate";
import { buildSlashEntries, entriesOfTab, filterSlashEntries, type SlashEntry } from "./slashEntries";

const entries = buildSlashEntries(
  [
    { name: "help", source: "extension" },
    { name: "help", source: "skill" },
    { name: "tidy", source: "prompt", description: "A PErfect sweep" },
    { name: "Peek", source: "extension" },
    { name: "unsourced" },
  ],
  false,
  (key) => translate("en", key),
);
const ids = (list: SlashEntry[]) => list.map(({ id }) => id);

it("adds the agent's skills, and those of its commands that are new", () => {
  expect(ids(entries.slice(11))).toEqual(["cmd:help", "skill:help", "cmd:tidy", "cmd:Peek"]);
});

it("ranks names that begin with the query before entries that mention it", () => {
  expect(ids(filterSlashEntries(entries, "pE"))).toEqual([
    "mode:perm:ask",
    "mode:perm:accept-edits",
    "mode:perm:auto",
    "cmd:permissions",
    "cmd:Peek",
    "cmd:tidy",
  ]);
});

it("shows the recent entries that still exist, else the first eight", () => {
  expect(ids(entriesOfTab(entries, "recent", ["cmd:tidy", "cmd:gone", "mode:plan"]))).toEqual([
    "cmd:tidy",
    "mode:plan",
  ]);
  expect(entriesOfTab(entries, "recent", ["cmd:gone"])).toEqual(entries.slice(0, 8));
});
