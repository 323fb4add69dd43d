import { expect, it } from "vitest";
import { installFakeBridge } from "../../backend/testing/fakeBridge";
import { Updater } from "./Updater";
import { isBannerVisible, type UpdateState } from "./updateState";

const offering = (version: string) => () => ({ status: "available", version });

function bannerShows(updater: Updater): boolean {
  const { state, dismissed } = updater.get();
  return isBannerVisible(state, dismissed);
}

it("stays dismissed until a check finds another version", async () => {
  const bridge = installFakeBridge({ update_check: offering("2.0.0") });
  const updater = new Updater();
  await updater.check(true);
  expect(bannerShows(updater)).toBe(true);
  updater.dismiss();
  await updater.check();
  expect(bannerShows(updater)).toBe(false);
  bridge.commands.update_check = offering("2.0.1");
  await updater.check();
  expect(bannerShows(updater)).toBe(true);
});

it("tells of a failed check only when it was asked for, and then has nothing to install", async () => {
  const bridge = installFakeBridge({ update_check: () => Promise.reject("offline\ndetails") });
  const updater = new Updater();
  await updater.check(true);
  expect(updater.get().state).toEqual({ phase: "idle" });
  await updater.check();
  await updater.install();
  expect(updater.get().state).toEqual({ phase: "error", during: "check", message: "offline", version: null });
  expect([bannerShows(updater), bridge.argsOf("update_install")]).toEqual([false, []]);
});

it("follows one installation at a time, and can try again after it failed", async () => {
  const bridge = installFakeBridge({
    update_check: offering("2.0.0"),
    update_install() {
      for (const progress of [{}, { percent: 41.5 }, { percent: 104.6 }, { phase: "installing" }]) {
        bridge.emit("update-progress", progress);
      }
      throw "bad signature";
    },
  });
  const updater = new Updater();
  await updater.check();
  const states: UpdateState[] = [];
  updater.subscribe(() => states.push(updater.get().state));
  await Promise.all([updater.install(), updater.install(), updater.check()]);
  expect(states.map((state) => ("percent" in state ? state.percent : state.phase))).toEqual([
    ...[null, null, 42, 100],
    ...["installing", "error"],
  ]);
  expect([bannerShows(updater), bridge.listenerCount]).toEqual([true, 0]);
  await updater.install();
  expect(bridge.argsOf("update_install")).toHaveLength(2);
});
