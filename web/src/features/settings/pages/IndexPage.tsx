import { useI18n } from "../../../i18n/I18nContext";
import { IconCompass } from "../../../ui/icons";
import { Card, FolderRow, Page } from "../rows";

export interface IndexPageProps {
  project: string | null;
  projectFilesCount: number;
}

export function IndexPage({ project, projectFilesCount }: IndexPageProps) {
  const { t } = useI18n();
  return (
    <Page title={t("settings.nav.index")}>
      <Card>
        <FolderRow project={project} description={`${projectFilesCount} indexed files`}>
          <IconCompass />
        </FolderRow>
      </Card>
    </Page>
  );
}
