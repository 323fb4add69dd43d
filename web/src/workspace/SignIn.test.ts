import { expect, it, vi } from "vitest";
import { installFakeBridge } from "../backend/testing/fakeBridge";
import { SignIn } from "./SignIn";

async function waitingForApproval() {
  const bridge = installFakeBridge();
  const signIn = new SignIn();
  const onDone = vi.fn();
  await signIn.begin("en", onDone);
  const generation = bridge.argsOf("login_start")[0]?.generation;
  const say = (event: object) => bridge.emit("login", { generation, kind: "line", data: JSON.stringify(event) });
  say({ event: "code", user_code: "AB-12", url: "https://example.com/device" });
  return { bridge, signIn, onDone, say, exit: () => bridge.emit("login", { generation, kind: "exit" }) };
}

it.each([
  [{ event: "done" }, { step: "waiting" }, 1],
  [{ event: "error", reason: "cancelled" }, { step: "idle" }, 0],
  [{ event: "error", reason: "denied", message: "No." }, { step: "error", message: "No." }, 0],
  [{ event: "unheard of" }, { step: "error", message: "" }, 0],
])("is finished by %j, whatever follows", async (event, state, timesDone) => {
  const { bridge, signIn, onDone, say, exit } = await waitingForApproval();
  say(event);
  say({ event: "done" });
  exit();
  await signIn.cancel();
  expect(signIn.get().state).toMatchObject(state);
  expect(onDone).toHaveBeenCalledTimes(timesDone);
  expect([bridge.listenerCount, bridge.argsOf("login_cancel")]).toEqual([0, []]);
});

it("leaves nothing listening when it is cancelled while its child is being started", async () => {
  const bridge = installFakeBridge();
  const signIn = new SignIn();
  await Promise.all([signIn.begin("en", () => {}), signIn.cancel()]);
  expect([signIn.get().state, bridge.listenerCount]).toEqual([{ step: "idle" }, 0]);
});

it("shows why its child could not be started", async () => {
  installFakeBridge({ login_start: () => Promise.reject("no run time") });
  const signIn = new SignIn();
  await signIn.begin("en", () => {});
  expect(signIn.get().state).toEqual({ step: "error", message: "no run time" });
});
