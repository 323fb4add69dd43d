import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";

// The program embeds exactly three files: the page, one script and one stylesheet.
export default defineConfig({
  root: "web",
  plugins: [react()],
  server: { port: 1420, strictPort: true },
  build: {
    outDir: "../build/web",
    emptyOutDir: true,
    target: "safari17",
    cssCodeSplit: true,
    modulePreload: false,
    assetsInlineLimit: Number.POSITIVE_INFINITY,
    chunkSizeWarningLimit: 1024,
    reportCompressedSize: false,
    rolldownOptions: { output: { codeSplitting: false } },
  },
});
