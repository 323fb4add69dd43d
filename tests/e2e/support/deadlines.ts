// The real-window tests' time limits, in one place: vitest.config.ts hands them to the runner, and the helpers wait by
// them. Each is what a machine whose cores are all busy twice over still meets. A quiet machine meets it many times
// over, and a test that passes waits for its events alone, never for a limit, so a longer one costs it nothing.

/** For any one event that a test waits for: a window, an answer on the page, a process that ends. */
export const EVENT_MS = 60_000;

/** For a whole test, which waits for many events. */
export const TEST_MS = 4 * EVENT_MS;

/** For setting up or tearing down what a file shares: its desktop, the packages it builds. */
export const HOOK_MS = 2 * EVENT_MS;

/**
 * No limit, but how long one try of an act that can come too early, such as a click before the page is ready, is given
 * to show its effect before it is made again. Short, so that an early try costs little; a busy machine makes more
 * tries, so one made again must do no harm.
 */
export const TRY_MS = 1_500;
