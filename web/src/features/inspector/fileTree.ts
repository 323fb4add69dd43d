import type { ReviewFile } from "./reviewFiles";

export interface FileTreeNode {
  name: string;
  fullPath: string;
  children: Map<string, FileTreeNode>;
  file?: ReviewFile;
}

/** The root has no name. */
export function buildFileTree(files: readonly ReviewFile[]): FileTreeNode {
  const root: FileTreeNode = { name: "", fullPath: "", children: new Map() };
  for (const file of files) {
    let node = root;
    for (const name of file.path.split(/[/\\]/).filter(Boolean)) {
      const fullPath = node === root ? name : `${node.fullPath}/${name}`;
      const child = node.children.get(name) ?? { name, fullPath, children: new Map() };
      node.children.set(name, child);
      node = child;
    }
    node.file = file;
  }
  return root;
}
