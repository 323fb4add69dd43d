/** What the main panel shows. */
export type Section = "chat" | "memory" | ModuleSection;

export type ModuleSection = "projects" | "discussion" | "sites" | "automations" | "extensions";

export type InspectorTab = "source" | "artifact" | "activity" | "browser";

export type SettingsTab =
  "profile" | "general" | "shortcuts" | "appearance" | "runtime" | "models" | "memory" | "extensions" | "git" | "index";
