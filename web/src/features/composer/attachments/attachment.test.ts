import { describe, expect, it } from "vitest";
import {
  type Attachment,
  buildAttachment,
  fileExtension,
  restoredAttachments,
  workspaceAttachment,
} from "./attachment";
import { composeMessage } from "./composeMessage";

const TEN_MIB = 10_485_760;

describe("buildAttachment", () => {
  it.each([
    ["the longest whole text", "a".repeat(120_000), "a".repeat(120_000), false],
    ["one character more", "a".repeat(120_001), `${"a".repeat(120_000)}\n…(truncated)`, true],
    ["an emoji as one character", `${"a".repeat(119_999)}😀`, `${"a".repeat(119_999)}😀`, false],
    ["a cut after an emoji", `${"a".repeat(119_999)}😀b`, `${"a".repeat(119_999)}😀\n…(truncated)`, true],
    ["a NUL after the tested start", `${"a".repeat(2048)}\0`, `${"a".repeat(2048)}\0`, false],
    [
      "the largest binary",
      new Uint8Array(TEN_MIB),
      "[Binary file attached: f (10.0 MB, application/octet-stream)]",
      false,
    ],
  ])("reads %s", async (_what, content, text, truncated) => {
    expect(await buildAttachment(new File([content], "f"))).toMatchObject({ kind: "file", text, truncated });
  });

  it("refuses one byte more than 10 MiB", async () => {
    expect(await buildAttachment(new File([new Uint8Array(TEN_MIB + 1)], "f"))).toBe("too-large");
  });

  it("leaves a GIF as it is", async () => {
    const gif = await buildAttachment(new File(["GIF"], "", { type: "image/gif" }));
    expect(gif).toMatchObject({ kind: "image", name: "image.png", mimeType: "image/gif", data: btoa("GIF") });
  });
});

it.each([
  ["a.tar.gz", "gz"],
  [".env", "file"],
  ["v1.2/Makefile", "file"],
])("the extension of %s is %s", (name, extension) => expect(fileExtension(name)).toBe(extension));

describe("composeMessage", () => {
  const image = { type: "image", data: "AAAA", mimeType: "image/webp" } as const;
  const restored = restoredAttachments(7, [image]);

  it("puts references and files before the text, and images beside it", () => {
    const file: Attachment = { id: "f", kind: "file", name: "a.py", size: 4, text: "pass", truncated: false };
    expect(composeMessage(" Why? \n", [workspaceAttachment("src/b.ts"), ...restored, file])).toEqual({
      message: "@src/b.ts\n\nAttached file `a.py`:\n```py\npass\n```\n\nWhy?",
      images: [image],
    });
  });

  it("gives images that stand alone a request", () => {
    expect(composeMessage(" ", restored).message).toBe("Please inspect the attached image(s).");
  });
});
