import type { ReactElement, ReactNode, SVGProps } from "react";

/** Further attributes override the icon's own. */
type IconProps = SVGProps<SVGSVGElement> & { size?: number };
export type Icon = (props: IconProps) => ReactElement;

function drawing(shapes: ReactNode, strokeWidth = 1.7, defaultSize = 16): Icon {
  return ({ size = defaultSize, ...attributes }) => (
    <svg
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={strokeWidth}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      {...attributes}
    >
      {shapes}
    </svg>
  );
}

/** An icon of stroked path data on the 24 x 24 grid, and of `solid` path data that is filled instead. */
function icon(lines: string, { solid, width }: { solid?: string; width?: number } = {}): Icon {
  return drawing(
    <>
      {lines && <path d={lines} />}
      {solid && <path d={solid} fill="currentColor" stroke="none" />}
    </>,
    width,
  );
}

function circle(x: number, y: number, radius: number): string {
  const half = `a${radius} ${radius} 0 1 0`;
  return `M${x - radius} ${y}${half} ${2 * radius} 0${half} ${-2 * radius} 0Z`;
}

function box(x: number, y: number, width: number, height: number, radius = 2.5): string {
  const turn = `a${radius} ${radius} 0 0 1`;
  const [across, down] = [width - 2 * radius, height - 2 * radius];
  const upper = `M${x + radius} ${y}h${across}${turn} ${radius} ${radius}v${down}${turn} ${-radius} ${radius}`;
  return `${upper}h${-across}${turn} ${-radius} ${-radius}v${-down}${turn} ${radius} ${-radius}Z`;
}

const WINDOW = box(3, 4, 18, 16, 3);
const SQUARE = box(4, 4, 16, 16);
const RING = circle(12, 12, 9);
const PAGE = "M14 3H7.5A2.5 2.5 0 0 0 5 5.5v13A2.5 2.5 0 0 0 7.5 21h9a2.5 2.5 0 0 0 2.5-2.5V8Z";
const THUMB =
  "M7.5 10.5 11 3.5c1.7 0 2.8 1.3 2.5 3L13 9.5h5.3a2 2 0 0 1 2 2.4l-1.3 6.5a2 2 0 0 1-2 1.6H5a1.5 1.5 0 0 1-1.5-1.5V12A1.5 1.5 0 0 1 5 10.5ZM7.5 10.5V20";

// Window
export const IconMinimize = icon("M5.5 12h13", { width: 1.6 });
export const IconMaximize = icon(box(5.5, 5.5, 13, 13, 2), { width: 1.6 });
export const IconRestore = icon(`${box(5, 8.5, 10.5, 10.5, 2)}M9 5h7a3 3 0 0 1 3 3v7`, { width: 1.6 });
export const IconClose = icon("M6 6l12 12M18 6 6 18", { width: 1.6 });

// Navigation and layout
export const IconSidebar = icon(`${WINDOW}M9.5 4v16`);
export const IconArrowLeft = icon("M19.5 12h-15M10.5 6l-6 6 6 6");
export const IconArrowRight = icon("M4.5 12h15M13.5 6l6 6-6 6");
export const IconChevronDown = icon("M6.5 9.5 12 15l5.5-5.5");
export const IconChevronRight = icon("M9.5 6.5 15 12l-5.5 5.5");
export const IconExpand = icon("M14.5 4H20v5.5M20 4l-6 6M9.5 20H4v-5.5M4 20l6-6");
export const IconPanelBottom = icon(`${WINDOW}M3 14.5h18`);
export const IconPanelRight = icon(`${WINDOW}M14.5 4v16`);
export const IconList = icon("M9 6.5h11M9 12h11M9 17.5h11M4 6.5h.8M4 12h.8M4 17.5h.8");

// Sections
export const IconCompose = icon("M12 4a8.3 8.3 0 1 0 8 8M17.3 3.8a2 2 0 0 1 2.9 2.9l-7.2 7.2-3.8.9.9-3.8Z");
export const IconProjects = icon(`${WINDOW}M3 9.5h18M9.5 9.5V20`);
export const IconDiscussion = icon(
  "M5.5 3.5h8A2.5 2.5 0 0 1 16 6v4.5a2.5 2.5 0 0 1-2.5 2.5h-7L3 16V6a2.5 2.5 0 0 1 2.5-2.5ZM19 8.5a2.5 2.5 0 0 1 2 2.5v10l-3.5-3h-7a2.5 2.5 0 0 1-2.4-1.8",
);
export const IconMemory = icon(
  `${box(6, 6, 12, 12, 2)}${box(10, 10, 4, 4, 0.5)}M9.5 3v3M14.5 3v3M9.5 18v3M14.5 18v3M3 9.5h3M3 14.5h3M18 9.5h3M18 14.5h3`,
);
export const IconSites = icon(`${WINDOW}M3 10h18M7 13.5h10M7 16.5h6`, {
  solid: circle(6.7, 7.1, 0.95) + circle(9.7, 7.1, 0.95),
});
export const IconAutomation = icon(`${box(3.5, 5, 17, 15.5, 3)}M8 3v4M16 3v4M12 10v3.7l2.5 1.6`);
export const IconExtensions = icon(
  box(4, 4, 6.5, 6.5, 1.8) + box(13.5, 4, 6.5, 6.5, 1.8) + box(4, 13.5, 6.5, 6.5, 1.8) + box(13.5, 13.5, 6.5, 6.5, 1.8),
);
export const IconSearch = icon(`${circle(10.8, 10.8, 6.8)}M15.8 15.8l4.7 4.7`);
export const IconSettings = icon(
  `${circle(12, 12, 3)}M10.2 5.3 10.5 2.9 13.5 2.9 13.8 5.3 15.4 6 17.3 4.5 19.5 6.7 18 8.5 18.7 10.2 21.1 10.5 21.1 13.5 18.7 13.8 18 15.4 19.5 17.3 17.3 19.5 15.4 18 13.8 18.7 13.5 21.1 10.5 21.1 10.2 18.7 8.5 18 6.7 19.5 4.5 17.3 6 15.5 5.3 13.8 2.9 13.5 2.9 10.5 5.3 10.2 6 8.5 4.5 6.7 6.7 4.5 8.5 6Z`,
);
export const IconGauge = icon(`M3.4 18a9.3 9.3 0 1 1 17.2 0M13.1 13.3 16 9.5${circle(12, 14.7, 1.7)}`);
export const IconSparkle = icon(
  "M10.5 6c.7 4.7 2.8 6.8 7.5 7.5-4.7.7-6.8 2.8-7.5 7.5-.7-4.7-2.8-6.8-7.5-7.5 4.7-.7 6.8-2.8 7.5-7.5ZM18.5 3v5M16 5.5h5",
);
export const IconTerminal = icon(`${WINDOW}M7.5 9.3l3 2.7-3 2.7M13 15h3.5`);
export const IconCode = icon(`${box(2, 4, 20, 16, 3)}M8 9.7 5.8 12 8 14.3M16 9.7l2.2 2.3-2.2 2.3M13 8.5l-2 7`);
export const IconCowork = icon(
  `${circle(12, 11, 2.8)}M7 20.5a5 4 0 0 1 10 0M6 9.3a2.2 2.2 0 0 0 0 4.2M2 19.5a4 3.5 0 0 1 2.8-3.2M18 9.3a2.2 2.2 0 0 1 0 4.2M22 19.5a4 3.5 0 0 0-2.8-3.2M16.5 2.5v4M14.5 4.5h4`,
);
export const IconCompass = icon(`${RING}M15.8 8.2l-2 5.6-5.6 2 2-5.6Z`);

// Files and folders
export const IconFolder = icon(
  "M3 7a2.5 2.5 0 0 1 2.5-2.5h3.7l2.3 2.7h7A2.5 2.5 0 0 1 21 9.7V17a2.5 2.5 0 0 1-2.5 2.5h-13A2.5 2.5 0 0 1 3 17Z",
);
export const IconFolderOpen = icon(
  "M3 17.5V7a2.5 2.5 0 0 1 2.5-2.5h3.2L11 7.2h5.5A2.5 2.5 0 0 1 19 9.7V11M3.1 18l2.7-5.9A2 2 0 0 1 7.6 11h12.7a1.2 1.2 0 0 1 1.1 1.7l-2.3 5.6a2 2 0 0 1-1.8 1.2H4.5A1.4 1.4 0 0 1 3.1 18Z",
);
export const IconFile = icon(`${PAGE}M14 3v5h5M9 13h6M9 16.5h6`);
export const IconFileEdit = icon(
  "M12 3H7.5A2.5 2.5 0 0 0 5 5.5v13A2.5 2.5 0 0 0 7.5 21h9a2.5 2.5 0 0 0 2.5-2.5V10ZM12 3v5a2 2 0 0 0 2 2h5M9 13.7h6M9 17h4",
);
export const IconFileSearch = icon(`${PAGE}${circle(11.3, 12.5, 2.8)}M13.4 14.6l2.1 2.1`);
export const IconFileTree = icon(
  `M5 3.5v11.5a2.5 2.5 0 0 0 2.5 2.5H12M5 8h7${box(12, 5, 8.5, 6, 1.6)}${box(12, 14.5, 8.5, 6, 1.6)}`,
);
export const IconPaperclip = icon(
  "M19.8 11.8 12.4 19.2a5 5 0 0 1-7.1-7.1l7.8-7.8a3.4 3.4 0 0 1 4.8 4.8l-7.6 7.6a1.7 1.7 0 0 1-2.4-2.4l6.6-6.6",
);
export const IconImage = icon(`${WINDOW}${circle(8.7, 9.5, 1.6)}M5.5 20l9-8.2a1.5 1.5 0 0 1 2 0L21 16`);

// Actions
export const IconPlus = icon("M12 5v14M5 12h14");
export const IconArrowUp = icon("M12 19V5M6 11l6-6 6 6", { width: 2 });
export const IconArrowDown = icon("M12 5v14M6 13l6 6 6-6", { width: 1.9 });
export const IconStop = icon("", { solid: box(6, 6, 12, 12) });
export const IconPlay = icon("", {
  solid: "M7 5.9a1.2 1.2 0 0 1 1.8-1l10.1 6.1a1.2 1.2 0 0 1 0 2L8.8 19.1a1.2 1.2 0 0 1-1.8-1Z",
});
export const IconTrash = icon(
  "M4 6.5h16M9 6.5V5a1.5 1.5 0 0 1 1.5-1.5h3A1.5 1.5 0 0 1 15 5v1.5M6 6.5l.8 12.1a2 2 0 0 0 2 1.9h6.4a2 2 0 0 0 2-1.9L18 6.5M10.2 10.5v6M13.8 10.5v6",
);
export const IconCopy = icon(
  `${box(8.5, 8.5, 12, 12)}M15.5 5.5a2.2 2.2 0 0 0-2.2-2H6A2.5 2.5 0 0 0 3.5 6v7.3a2.2 2.2 0 0 0 2 2.2`,
);
export const IconCheck = icon("M5 12.8 9.6 17.3 19 7");
export const IconReload = icon("M19.7 14.2a8 8 0 1 1-1.7-7.5L20 9M20 4v5h-5");
export const IconExternal = icon(
  "M10.5 5.5h-4A2.5 2.5 0 0 0 4 8v9.5A2.5 2.5 0 0 0 6.5 20H16a2.5 2.5 0 0 0 2.5-2.5v-4M14.5 3.5h6v6M20.5 3.5l-9 9",
);
export const IconGlobe = icon(`${RING}M3 12h18M12 3c5.2 5 5.2 13 0 18M12 3c-5.2 5-5.2 13 0 18`);
export const IconReuse = icon("M4.5 19v-4.5a5 5 0 0 1 5-5h10M15 5l4.5 4.5L15 14");
export const IconMore = icon("", { solid: circle(5.5, 12, 1.6) + circle(12, 12, 1.6) + circle(18.5, 12, 1.6) });
export const IconThumbUp = icon(THUMB);
export const IconThumbDown = drawing(<path d={THUMB} transform="rotate(180 12 12)" />);
export const IconBranch = icon(
  `${circle(7, 5.5, 2.3)}${circle(7, 18.5, 2.3)}${circle(17, 7.5, 2.3)}M7 7.8v8.4M17 9.8c0 4.7-10 1.7-10 6.4`,
);
export const IconCommit = icon(`${circle(9.5, 12, 3.2)}M2.5 12h3.8M12.7 12h8.8M18 8.5l3.5 3.5-3.5 3.5`);
export const IconHistory = icon("M3.8 14a8.5 8.5 0 1 0 1.7-7.5L3.5 9M3.5 4.5V9H8M12.2 8v4.3l3 1.8");
export const IconCompress = icon(
  `${box(4, 2.5, 16, 19)}M7.5 12h1.3M11.4 12h1.2M15.2 12h1.3M9.7 6.2 12 8.5l2.3-2.3M9.7 17.8l2.3-2.3 2.3 2.3`,
);
export const IconSteer = icon("M19.5 5v4.5a5 5 0 0 1-5 5h-10M9 10l-4.5 4.5L9 19");
export const IconQueueArrow = icon("M4.5 5v4.5a5 5 0 0 0 5 5h10M15 10l4.5 4.5L15 19");
export const IconCollapse = icon("M7 4.5l5 5 5-5M7 19.5l5-5 5 5");
export const IconViewStacked = icon(`${SQUARE}M4 12h16`);
export const IconViewSplit = icon(`${SQUARE}M12 4v16`);
export const IconPilcrow = icon("M19 4.5H9.7a4.3 4.3 0 0 0 0 8.6h2.8M12.5 4.5V20M16.5 4.5V20");
export const IconWrap = icon("M4 6h16M4 12h13a3 3 0 0 1 0 6h-4.5M15 15.5 12.5 18l2.5 2.5M4 18h4.5");

// States and kinds
export const IconCheckCircle = icon(`${RING}M8.2 12.3l2.7 2.7 5-5.5`);
export const IconErrorCircle = icon(`${RING}M9.2 9.2l5.6 5.6M14.8 9.2l-5.6 5.6`);
export const IconWarning = icon("M10.3 4.7a2 2 0 0 1 3.4 0l7.2 12.3a2 2 0 0 1-1.7 3H4.8a2 2 0 0 1-1.7-3ZM12 9v4.3", {
  solid: circle(12, 16.6, 1.05),
});
export const IconQuestion = icon(`${RING}M9.5 9.5a2.55 2.55 0 1 1 3.8 2.3c-.8.45-1.3.9-1.3 1.7`, {
  solid: circle(12, 16.6, 1.05),
});
export const IconHand = icon(
  "M7.5 14.5V6.5a1.5 1.5 0 0 1 3 0V11M10.5 6.5v-2a1.5 1.5 0 0 1 3 0V11M13.5 5.5a1.5 1.5 0 0 1 3 0v6M16.5 8.5a1.5 1.5 0 0 1 3 0V15a6 6 0 0 1-6 6h-1.3a6 6 0 0 1-4.7-2.3L3.8 14a1.5 1.5 0 0 1 2.2-2l1.5 1.6",
);
export const IconShield = icon(
  "M12 3c2.2 1.5 4.7 2.3 7.5 2.5v6.3c0 4.3-2.8 7.4-7.5 9.2-4.7-1.8-7.5-4.9-7.5-9.2V5.5C7.3 5.3 9.8 4.5 12 3ZM12 8v4.3",
  { solid: circle(12, 15.5, 1.05) },
);
export const IconPlugin = icon(
  "M5.5 7.5h3.3a2.7 2.7 0 1 1 3.4 0h2.8A1.5 1.5 0 0 1 16.5 9v2.8a2.7 2.7 0 1 1 0 3.4V19a1.5 1.5 0 0 1-1.5 1.5H5.5A1.5 1.5 0 0 1 4 19v-2.7a2.4 2.4 0 1 0 0-4.6V9a1.5 1.5 0 0 1 1.5-1.5Z",
);
export const IconWrench = icon(
  "M16.8 3.8a5.5 5.5 0 0 0-6.9 7.2l-5.8 5.8a2.2 2.2 0 0 0 3.1 3.1l5.8-5.8a5.5 5.5 0 0 0 7.2-6.9l-3.2 3.2-2.8-.6-.6-2.8Z",
);
export const IconMonitor = icon(`${box(3, 4, 18, 12.5)}M12 16.5V20M8 20h8`);
export const IconPawn = icon(
  `${circle(12, 7, 3.5)}M10 10c0 3-.8 5.3-2.2 7M14 10c0 3 .8 5.3 2.2 7${box(5.5, 17, 13, 3.5, 1.5)}`,
);

export const BrandMark = drawing(
  <>
    <rect x="2.5" y="2.5" width="19" height="19" rx="5.5" strokeWidth="1.9" />
    <path d="M7.5 9l3.2 3-3.2 3M13.3 15.2h3.2" />
  </>,
  2,
  18,
);

const DOT_LINES = [4, 8, 12];

function dotGlyph(dots: ReactNode): Icon {
  return ({ size = 14, ...attributes }) => (
    <svg width={size} height={size} viewBox="0 0 16 16" fill="currentColor" aria-hidden="true" {...attributes}>
      {dots}
    </svg>
  );
}

/** The dots of one diagonal pulse together, so that a wave runs across the grid. */
export const ThinkingDots = dotGlyph(
  DOT_LINES.flatMap((y, row) =>
    DOT_LINES.map((x, column) => (
      <circle key={`${x} ${y}`} cx={x} cy={y} r="1.25" className={`mdot mdot-${((row + column) % 3) + 1}`} />
    )),
  ),
);

export const GripDots = dotGlyph(
  DOT_LINES.flatMap((y) => [5, 11].map((x) => <circle key={`${x} ${y}`} cx={x} cy={y} r="1.2" />)),
);
