// The web page beside a blank SDL page (blank_page.cpp), in Debian's
// Chromium through puppeteer-core: from navigation to the first frame drawn
// on the canvas, found by the canvas's own pixels, for the title and for the
// decoration stage, at full speed and with the CPU slowed 4x (a slow phone);
// the cost of a frame and the frame rate in the decoration stage at 4x; and
// what each page's files weigh gzipped. The pages take turns, round after
// round, and the ratios are the medians of each round's own ratios.
//   node first_frame.mjs GAME_SITE BLANK_SITE ROUNDS
import { readdirSync, readFileSync } from "node:fs";
import http from "node:http";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const here = path.dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(path.join(here, "../../tests/web/package.json"))("puppeteer-core");
const [gameSite, blankSite, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText ?? 9);
const patience = 120_000;

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".svg": "image/svg+xml", ".png": "image/png" };

// Both sites from one server, gzipped as a real server sends them.
function serve(sites) {
  const compressed = new Map();
  const server = http.createServer((request, response) => {
    const [, site, ...rest] = new URL(request.url, "http://page").pathname.split("/");
    const folder = sites[site];
    const name = rest.join("/") || "index.html";
    const file = folder && path.join(folder, name);
    if (!file || !file.startsWith(folder + path.sep)) return response.writeHead(404).end();
    try {
      if (!compressed.has(file)) compressed.set(file, gzipSync(readFileSync(file)));
      response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
                                "Content-Encoding": "gzip" }).end(compressed.get(file));
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

// Put in the page before its own scripts. The canvas keeps what was drawn
// on it, so that it can be read at any time; every animation-frame
// callback of the page is timed, and after each one the canvas is looked
// at: the first time it holds a pixel that is not transparent, that is the
// first drawn frame, in milliseconds since navigation.
function probe() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
    if (/webgl/.test(kind)) attributes = { ...attributes, preserveDrawingBuffer: true };
    return getContext.call(this, kind, attributes);
  };
  const sample = document.createElement("canvas");
  sample.width = sample.height = 8;
  let looker;
  const drawn = () => {
    const canvas = document.getElementById("canvas");
    if (!canvas || canvas.width === 0) return false;
    looker ??= sample.getContext("2d", { willReadFrequently: true });
    looker.clearRect(0, 0, 8, 8);
    looker.drawImage(canvas, 0, 0, 8, 8);
    return looker.getImageData(0, 0, 8, 8).data.some((value, i) => i % 4 === 3 && value !== 0);
  };
  window.benchFrames = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    window.benchFrames.push([start, performance.now() - start]);
    if (window.benchFirstFrame === undefined && drawn()) window.benchFirstFrame = performance.now();
  });
}

async function until(check, what) {
  for (const deadline = Date.now() + patience; Date.now() < deadline; ) {
    const got = await check();
    if (got !== undefined && got !== null) return got;
    await new Promise((done) => setTimeout(done, 10));
  }
  throw new Error(`gave up waiting for ${what}`);
}

// One visit in a browser profile of its own (nothing cached): the first
// frame, and with watch the frames of the seconds after a second's rest;
// with again, then the first frame of a second visit in the same profile,
// a few seconds later (what the first visit kept is there).
async function visit(browser, url, slowdown, watch, again) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.emulateCPUThrottling(slowdown);
    await page.evaluateOnNewDocument(probe);
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    await page.goto(url);
    const frameOf = async () => {
      const first = await until(() => page.evaluate(() => window.benchFirstFrame), `the first frame of ${url}`);
      if (errors.length) throw new Error(`${url}: ${errors.join("; ")}`);
      return first;
    };
    const got = { first: await frameOf() };
    if (watch) Object.assign(got, await watchFrames(page));
    if (again) {
      await new Promise((done) => setTimeout(done, 3000));
      await page.goto(url);
      got.again = await frameOf();
    }
    return got;
  } finally {
    await context.close();
  }
}

// The cost of the page's frames and how many it draws a second, over three
// seconds after a second's rest.
async function watchFrames(page) {
  await new Promise((done) => setTimeout(done, 1000));
  const from = await page.evaluate(() => performance.now());
  await new Promise((done) => setTimeout(done, 3000));
  const frames = await page.evaluate((from) => window.benchFrames.filter(([start]) => start >= from), from);
  const span = frames.length > 1 ? frames.at(-1)[0] - frames[0][0] : NaN;
  return { cost: median(frames.map(([, cost]) => cost)), fps: ((frames.length - 1) * 1000) / span };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function transfer(site) {
  const files = readdirSync(site).map((name) => {
    const bytes = readFileSync(path.join(site, name));
    return { name, bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
  });
  return { files, gzipped: files.reduce((sum, file) => sum + file.gzipped, 0) };
}

const server = await serve({ game: gameSite, blank: blankSite });
const address = `http://127.0.0.1:${server.address().port}`;
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true, args });

const pages = {
  blank: `${address}/blank/`,
  title: `${address}/game/`,
  decoration: `${address}/game/?scene=8`,
};
const results = [];
try {
  // The browser's own first start is not either page's.
  await visit(browser, pages.blank, 1, false);
  for (let round = 1; round <= rounds; ++round) {
    for (const slowdown of [1, 4]) {
      const order = round % 2 ? ["blank", "title", "decoration"] : ["decoration", "title", "blank"];
      const got = {};
      for (const name of order) got[name] = await visit(browser, pages[name], slowdown, slowdown === 4 && name !== "title", name !== "blank");
      results.push({ round, slowdown, ...got });
      const line = order.map((name) => `${name} ${got[name].first.toFixed(0)} ms` +
                                        (got[name].again ? ` (again ${got[name].again.toFixed(0)} ms)` : "")).join(", ");
      console.log(`round ${round}, CPU ${slowdown}x: ${line}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}

const fixed = (value, digits = 0) => value.toFixed(digits);
console.log(`\nmedians over ${rounds} rounds (ratios: medians of each round's ratio to the blank page)`);
for (const slowdown of [1, 4]) {
  const of = results.filter((r) => r.slowdown === slowdown);
  const blank = median(of.map((r) => r.blank.first));
  for (const name of ["title", "decoration"]) {
    const ms = median(of.map((r) => r[name].first));
    const ratio = median(of.map((r) => r[name].first / r.blank.first));
    console.log(`  first frame, CPU ${slowdown}x, ${name}: ${fixed(ms)} ms, blank page ${fixed(blank)} ms, ratio ${fixed(ratio, 2)}x`);
    const again = median(of.map((r) => r[name].again));
    const againRatio = median(of.map((r) => r[name].again / r.blank.first));
    console.log(`  first frame, CPU ${slowdown}x, ${name}, second visit: ${fixed(again)} ms, ratio ${fixed(againRatio, 2)}x`);
  }
}
const slow = results.filter((r) => r.slowdown === 4);
for (const name of ["decoration", "blank"]) {
  console.log(`  CPU 4x, ${name === "blank" ? "blank page" : "decoration stage"}: frame cost ` +
              `${fixed(median(slow.map((r) => r[name].cost)), 2)} ms, ${fixed(median(slow.map((r) => r[name].fps)), 1)} fps`);
}
console.log(`  frame cost ratio: ${fixed(median(slow.map((r) => r.decoration.cost / r.blank.cost)), 2)}x`);
for (const [name, site] of [["game", gameSite], ["blank page", blankSite]]) {
  const { files, gzipped } = transfer(site);
  console.log(`\ntransfer, ${name}: ${gzipped} bytes gzipped`);
  for (const file of files) console.log(`  ${file.name.padEnd(24)} ${String(file.bytes).padStart(9)} bytes ${String(file.gzipped).padStart(9)} gzipped`);
}
