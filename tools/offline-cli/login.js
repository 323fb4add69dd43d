// Device-code sign-in, with the approval page served from this process.
import { once } from "node:events";
import { createServer } from "node:http";
import { setTimeout as sleep } from "node:timers/promises";
import { setSignedIn } from "./account.js";
import { emit, fieldsOf } from "./io.js";
import { knob } from "./knobs.js";

const USER_CODE = "OFFL-1NE0";
/** Without a browser nobody visits the page, and a newcomer must not be left waiting. */
const SELF_APPROVAL_MS = 6000;

export async function login() {
  let approveAt = Date.now() + SELF_APPROVAL_MS;
  const server = createServer((_request, response) => {
    response.setHeader("Content-Type", "text/plain; charset=utf-8");
    response.end(`${USER_CODE}\n\nThis is the offline stand-in: there is nothing to approve. You can close this page.`);
    approveAt = Date.now();
  });
  await once(server.listen(0, "127.0.0.1"), "listening");
  emit({ event: "code", user_code: USER_CODE, url: `http://127.0.0.1:${fieldsOf(server.address()).port}/device` });
  process.stdin.on("end", () => finish({ event: "error", reason: "cancelled", message: "Sign-in was cancelled." }));
  process.stdin.resume();

  for (;;) {
    await sleep(50);
    const outcome = knob("login") ?? (Date.now() < approveAt ? "wait" : "succeed");
    if (outcome === "fail") finish({ event: "error", reason: "denied", message: "The sign-in was refused." });
    if (outcome === "crash") process.exit(1);
    if (outcome === "succeed") {
      setSignedIn(true);
      finish({ event: "done" });
    }
  }
}

/** @param {{ event: string, reason?: string, message?: string }} record */
function finish(record) {
  emit(record);
  process.exit(record.event === "done" ? 0 : 1);
}
