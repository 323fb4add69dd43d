import { useState } from "react";
import type { ModuleSection } from "../../workspace/places";
import { AutomationsPage, type AutomationsPageProps } from "./AutomationsPage";
import { DiscussionPage, type DiscussionPageProps } from "./DiscussionPage";
import { EMPTY_AUTOMATION_DRAFT, EMPTY_SITE_DRAFT } from "./drafts";
import { ExtensionsPage, type ExtensionsPageProps } from "./ExtensionsPage";
import { ProjectsPage, type ProjectsPageProps } from "./ProjectsPage";
import { SitesPage, type SitesPageProps } from "./SitesPage";

export type ModulePagesProps = { section: ModuleSection } & ProjectsPageProps &
  DiscussionPageProps &
  SitesPageProps &
  AutomationsPageProps &
  ExtensionsPageProps;

/** Shows one of the five pages. What was typed into any of them lives as long as this component. */
export function ModulePages({ section, ...props }: ModulePagesProps) {
  const [discussion, setDiscussion] = useState("");
  const [site, setSite] = useState(EMPTY_SITE_DRAFT);
  const [automation, setAutomation] = useState(EMPTY_AUTOMATION_DRAFT);
  switch (section) {
    case "projects":
      return <ProjectsPage {...props} />;
    case "discussion":
      return <DiscussionPage {...props} draft={discussion} onDraft={setDiscussion} />;
    case "sites":
      return <SitesPage {...props} draft={site} onDraft={setSite} />;
    case "automations":
      return <AutomationsPage {...props} draft={automation} onDraft={setAutomation} />;
    default:
      return <ExtensionsPage {...props} />;
  }
}
