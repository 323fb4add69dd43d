// The page tests' time limits, in one place: vitest.config.ts hands the test's to the runner, the page tests' setup
// hands the wait's to Testing Library, and the helpers that wait use it. Each is what a machine whose cores are all
// busy several times over still meets, where a page of sixty rows can take seconds to draw. A test that passes waits
// for its events alone, never for a limit, so a longer one costs it nothing.

/** For any one change that a test waits to see: a row drawn, a focus moved, a child's answer. */
export const PAGE_WAIT_MS = 20_000;

/** For a whole test, which may wait for several. */
export const PAGE_TEST_MS = 3 * PAGE_WAIT_MS;
