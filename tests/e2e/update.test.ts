import { execFileSync } from "node:child_process";
import { once } from "node:events";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:https";
import type { AddressInfo } from "node:net";
import { machine, tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { expect, it, onTestFinished } from "vitest";
import { DRIVEN } from "./support/app";
import { serve, setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";
import { childrenOf, isRunning } from "./support/processes";
import { Maker } from "./support/releases";

const { desktop, launch } = setUpDesktop();

const OLD_IMAGE = "the installed version";

/** A program for this computer, as the maker's AppImage is: started, it leaves a mark in its home folder. */
function compileNewVersion(): Buffer {
  const folder = mkdtempSync(join(tmpdir(), "new-version-"));
  try {
    const source = `#include <stdio.h>
#include <stdlib.h>
int main(void) {
  char mark[4096];
  snprintf(mark, sizeof mark, "%s/new-version-started", getenv("HOME"));
  return fclose(fopen(mark, "w"));
}`;
    execFileSync("clang-16", ["-x", "c", "-", "-o", join(folder, "new")], { input: source });
    return readFileSync(join(folder, "new"));
  } finally {
    rmSync(folder, { recursive: true });
  }
}

const NEW_IMAGE = compileNewVersion();
/** The same program for another processor: the e_machine field of its header names aarch64. */
const FOREIGN_IMAGE = Buffer.concat([NEW_IMAGE.subarray(0, 18), Buffer.from([183, 0]), NEW_IMAGE.subarray(20)]);

/** The driven program as an AppImage, and an update site whose manifest and package the test can change. */
async function launchAppImage(env: Record<string, string> = {}) {
  const home = new Home(desktop.folder);
  const maker = new Maker(home);
  const site = { manifest: "", package: NEW_IMAGE as Buffer | string, secondHalf: Promise.resolve() };
  const origin = await serve(async ({ url }, response) => {
    if (url === "/latest.json") return response.end(site.manifest);
    const half = site.package.length >> 1;
    response.setHeader("content-length", site.package.length).write(site.package.slice(0, half));
    await site.secondHalf;
    return url === "/cut" ? response.socket?.end() : response.end(site.package.slice(half));
  });
  const offer = ({ version = "9.0.0", url = `${origin}/package`, signature = maker.sign(NEW_IMAGE, "9.0.0") }) => {
    const packages = { [`appimage-${machine()}`]: { url, signature } };
    site.manifest = JSON.stringify({ version, notes: "Faster.", pub_date: "2026-03-07T12:00:00Z", packages });
  };
  offer({});
  const image = home.write("Quorvel.AppImage", OLD_IMAGE, 0o750);
  const app = await launch({
    home,
    env: {
      APPIMAGE: image,
      APPDIR: dirname(DRIVEN),
      QUORVEL_TEST_UPDATE_URL: `${origin}/latest.json`,
      QUORVEL_TEST_UPDATE_PUBKEY: maker.publicKey,
      ...env,
    },
  });
  await app.invoke("agent_start", { agent: "kept", generation: 1, cwd: home.project, permissionMode: "ask" });
  return { app, image, maker, offer, origin, site, agent: childrenOf(app.pid, "--mode rpc")[0] ?? 0 };
}

async function serveWithUntrustedCertificate(): Promise<string> {
  const request = "req -x509 -newkey ed25519 -nodes -keyout - -out - -subj /CN=localhost".split(" ");
  const pem = execFileSync("openssl", request, { stdio: "pipe" });
  const server = createServer({ key: pem, cert: pem }, (_request, response) => response.end(NEW_IMAGE));
  await once(server.listen(0, "127.0.0.1"), "listening");
  onTestFinished(() => void server.close());
  return `https://localhost:${(server.address() as AddressInfo).port}`;
}

it("offers a release, shows its progress, installs it, stops the agents and starts the new version", async () => {
  const { app, agent, image, site } = await launchAppImage();
  let sendSecondHalf = () => {};
  site.secondHalf = new Promise((resolve) => {
    sendSecondHalf = resolve;
  });

  await app.waitFor(".update-banner", "Quorvel 9.0.0 is available.Faster.");
  await app.click(".update-banner button", "Update and restart");
  await app.waitFor(".update-banner", "Downloading the update… 50%");
  sendSecondHalf();

  await expect.poll(() => existsSync(join(app.home.path, "new-version-started"))).toBe(true);
  expect(isRunning(agent)).toBe(false);
  await expect.poll(() => isRunning(app.pid)).toBe(false);
  expect(statSync(image).mode & 0o777).toBe(0o750);
});

it("refuses what the maker did not publish, and changes nothing", async () => {
  const { app, agent, image, maker, offer, origin, site } = await launchAppImage();
  const signedAsOld = maker.sign(NEW_IMAGE, "1.0.0");
  for (const [release, refusal] of [
    [{ signature: maker.sign(Buffer.concat([NEW_IMAGE, Buffer.from("\0")]), "9.0.0") }, "does not match its signature"],
    [{ signature: new Maker(new Home(desktop.folder)).sign(NEW_IMAGE, "9.0.0") }, "another key"],
    [{ signature: signedAsOld.replace("version:1", "version:9") }, "trusted comment was changed"],
    [{ signature: signedAsOld }, "not signed as version 9.0.0"],
    [{ url: `${origin}/cut` }, /terminated|closed/],
    [{ url: await serveWithUntrustedCertificate() }, "certificate"],
    [{ version: "0.0.1" }, "no update has been found yet"],
  ] as const) {
    offer(release);
    await app.invoke("update_check");
    await expect(app.invoke("update_install")).rejects.toThrow(refusal);
  }
  for (const [signed, refusal] of [
    ["!<arch>\nthe maker's own deb", "not an AppImage"],
    ['#!/bin/sh\ntouch "$HOME/new-version-started"\n', "not an AppImage"],
    [FOREIGN_IMAGE, "built for another processor than this computer's"],
  ] as const) {
    site.package = signed;
    offer({ signature: maker.sign(signed, "9.0.0") });
    await app.invoke("update_check");
    await expect(app.invoke("update_install")).rejects.toThrow(refusal);
  }
  site.manifest = "<html>";
  await expect(app.invoke("update_check")).rejects.toThrow("the release manifest is malformed");
  expect([readFileSync(image, "utf8"), isRunning(agent)]).toEqual([OLD_IMAGE, true]);
});

it.each([
  [{ QUORVEL_NO_UPDATE: "1" }, { status: "disabled", reason: "env" }, "updates are turned off (env)"],
  [{ APPDIR: "/usr" }, { status: "disabled", reason: "not_bundled" }, "updates are turned off (not_bundled)"],
  [{ QUORVEL_TEST_UPDATE_PUBKEY: "" }, { status: "available", date: "2026-03-07" }, "trusts no update key"],
])("installs nothing under %o", async (env, answer, refusal) => {
  const { app } = await launchAppImage(env);
  expect(await app.invoke("update_check")).toMatchObject(answer);
  await expect(app.invoke("update_install")).rejects.toThrow(refusal);
});
