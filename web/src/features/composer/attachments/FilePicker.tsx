import type { Ref } from "react";

const ACCEPTED =
  "image/*,.txt,.md,.json,.ts,.tsx,.js,.jsx,.py,.rs,.go,.java,.c,.cpp,.h,.css,.html,.xml,.yaml,.yml,.toml,.sql,.sh,.csv,.log,.env.example";

/** Unseen: clicking its element opens the system's file chooser. */
export function FilePicker({ ref, onFiles }: { ref: Ref<HTMLInputElement>; onFiles: (files: File[]) => void }) {
  return (
    <input
      ref={ref}
      className="sr-only-input"
      type="file"
      accept={ACCEPTED}
      multiple
      tabIndex={-1}
      aria-hidden="true"
      onChange={({ currentTarget: input }) => {
        onFiles([...(input.files ?? [])]);
        // Otherwise choosing the same file again would be no change.
        input.value = "";
      }}
    />
  );
}
