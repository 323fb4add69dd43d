import type { ReviewScope } from "./reviewFiles";

/** How the user has set up the review. It outlives a change of tab, but not the panel. */
export interface ReviewView {
  scope: ReviewScope;
  layout: "stacked" | "split";
  whitespace: boolean;
  wrap: boolean;
  treeShown: boolean;
  treeFilter: string;
  /** Paths. */
  collapsed: ReadonlySet<string>;
}

export const INITIAL_REVIEW_VIEW: ReviewView = {
  scope: "all",
  layout: "stacked",
  whitespace: false,
  wrap: false,
  treeShown: true,
  treeFilter: "",
  collapsed: new Set(),
};

export type ReviewViewChange = Partial<ReviewView> | { path: string; collapse: boolean };

export function changeReviewView(view: ReviewView, change: ReviewViewChange): ReviewView {
  if (!("path" in change)) return { ...view, ...change };
  const collapsed = new Set(view.collapsed);
  if (change.collapse) collapsed.add(change.path);
  else collapsed.delete(change.path);
  return { ...view, collapsed };
}
