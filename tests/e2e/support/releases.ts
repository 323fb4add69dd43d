import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { Home } from "./home";

/** A maker of releases, with a fresh key pair of the real minisign. */
export class Maker {
  readonly secretKey: string;
  /** The public key's file, which minisign writes beside the secret one. */
  readonly publicKeyFile: string;
  /** In the form a build is given it. */
  readonly publicKey: string;

  constructor(private readonly home: Home) {
    this.secretKey = join(home.path, "maker.key");
    this.publicKeyFile = join(home.path, "maker.pub");
    execFileSync("minisign", ["-G", "-W", "-p", this.publicKeyFile, "-s", this.secretKey]);
    this.publicKey = readFileSync(this.publicKeyFile, "base64");
  }

  sign(content: string | Buffer, version: string): string {
    const file = this.home.write("to-sign", content);
    execFileSync("minisign", ["-S", "-s", this.secretKey, "-t", `version:${version}`, "-m", file]);
    return readFileSync(`${file}.minisig`, "utf8");
  }
}
