import { describe, expect, it } from "vitest";
import { frameableUrl, resolveAddress } from "./address";

const OWN_ORIGIN = "http://own.test:8080";

describe("resolveAddress", () => {
  it.each([
    [" localhost:3000 ", "http://localhost:3000/"],
    ["[::1]:8000/a.html?x", "http://[::1]:8000/a.html?x"],
    ["HTTP://Example.com", "http://example.com/"],
    ["example.com:8443#top", "https://example.com:8443/#top"],
    ["my-site.example/page.html", "https://my-site.example/page.html"],
    ["shop.app", "https://shop.app/"],
    ["localhost:14200", "http://localhost:14200/"],
  ])("opens %s as a web page", (typed, url) => expect(resolveAddress(typed, OWN_ORIGIN)).toEqual({ kind: "url", url }));

  it.each([
    ["index.html", "index.html"],
    ["dist/Report.HTM?x=1#y", "dist/Report.HTM"],
    ["./example.com/a.html", "./example.com/a.html"],
    ["~/a.b/c.html", "~/a.b/c.html"],
    ["C:\\site\\a.html", "C:\\site\\a.html"],
  ])("opens %s as a file", (typed, path) => expect(resolveAddress(typed, OWN_ORIGIN)).toEqual({ kind: "file", path }));

  it.each([
    ["  ", "empty"],
    [`example.com/${"a".repeat(2048)}`, "invalid"],
    ["http://", "invalid"],
    ["https://me:secret@example.com", "credentials"],
    ["localhost:1420", "app"],
    ["http://0x7f.1:1420/", "app"],
    ["http://IPC.localhost/usage", "app"],
    ["a.ipc.localhost", "app"],
    ["http://app/index.html", "app"],
    [`${OWN_ORIGIN}/x`, "app"],
    ["quorvel://app/", "scheme"],
    ["javascript:alert(1)", "scheme"],
    ["C:\\notes.txt", "unknown"],
    ["word", "unknown"],
    ["-a.com", "unknown"],
  ])("refuses %.40s", (typed, reason) =>
    expect(resolveAddress(typed, OWN_ORIGIN)).toEqual({ kind: "refused", reason }),
  );
});

it("frames only plain web addresses", () => {
  expect(frameableUrl("http://127.0.0.1:4000", OWN_ORIGIN)).toBe("http://127.0.0.1:4000/");
  for (const address of ["quorvel://app/index.html", "data:text/html,x", "http://u@a.test", OWN_ORIGIN, "a.html"]) {
    expect(frameableUrl(address, OWN_ORIGIN)).toBeUndefined();
  }
});
