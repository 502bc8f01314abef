// The web page in a real browser: the build in build/web/site (tools/web.sh)
// served from 127.0.0.1 and played in Debian's Chromium, headless. The page
// writes scene loads, faults and the quit on its console as JSON lines, the
// way scripted play reports them; screenshots show what a player sees.
// Screenshots are kept in build/web/screenshots for people to look at.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { mkdir, readFile, writeFile } from "node:fs/promises";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

import { decodePng } from "./png.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.CHOCO_SITE ?? path.join(root, "build/web/site");
const shots = path.join(root, "build/web/screenshots");
// A safety net for a page that never gets there, not a measure of speed.
const patience = 60_000;

// ---------------------------------------------------------------------------
// The page's files over HTTP, and the browser
// ---------------------------------------------------------------------------

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm" };

function serve(folder) {
  return http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://page").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(folder + path.sep)) return response.writeHead(403).end();
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
}

let server, browser, address;

before(async () => {
  server = serve(site);
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  address = `http://127.0.0.1:${server.address().port}/`;
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium's sandbox refuses to run as root
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true, args });
  await mkdir(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the game with what reached its console: the JSON lines, and
// every error (console errors, uncaught exceptions, failed requests).
async function openGame(query, viewport) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, hasTouch: true });
  const game = { page, lines: [], errors: [] };
  page.on("console", (message) => {
    if (message.type() === "error") return game.errors.push(message.text());
    try {
      game.lines.push(JSON.parse(message.text()));
    } catch {}  // other console lines are no report of the game's
  });
  page.on("pageerror", (error) => game.errors.push(String(error)));
  page.on("requestfailed", (request) => game.errors.push(`${request.url()}: ${request.failure()?.errorText}`));
  await page.goto(address + query);
  return game;
}

// Waits, in real time, until check() gives something; returns it.
async function until(check, what) {
  for (const deadline = Date.now() + patience; Date.now() < deadline; ) {
    const got = await check();
    if (got) return got;
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error(`gave up waiting for ${what}`);
}

const sceneLoaded = (game, index) => until(() => game.lines.find((line) => line.scene === index), `scene ${index}`);

// ---------------------------------------------------------------------------
// Where things are on the page, and what is there
// ---------------------------------------------------------------------------

// The game's 16:9 frame inside a window of this size, as the game letterboxes it.
function frameOf({ width, height }) {
  const w = width * 9 > height * 16 ? Math.floor((height * 16) / 9) : width;
  const h = width * 9 > height * 16 ? height : Math.floor((width * 9) / 16);
  return { x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), w, h };
}

// The scene file's objects, children included, with each one's position as
// the file gives it (a child's is relative to its parent), and its camera.
function sceneFile(index) {
  const scene = JSON.parse(readFileSync(path.join(root, `assets/scenes/scene${index}.json`), "utf8"));
  const all = (objects) => objects.flatMap((o) => [o, ...all(o.children ?? [])]);
  const objects = all(scene.objects);
  return {
    position: (name) => objects.find((o) => o.name === name).position,
    camera: objects.flatMap((o) => o.components ?? []).find((c) => c.type === "Camera"),
  };
}

// The page position of a world point: the scene's camera sits at x = y = 0
// and shows 2 x orthographicSize world units from top to bottom.
function onPage(scene, [x, y], viewport) {
  const halfHeight = scene.camera.orthographicSize, halfWidth = (halfHeight * 16) / 9;
  const frame = frameOf(viewport);
  return { x: frame.x + (x / (2 * halfWidth) + 0.5) * frame.w, y: frame.y + (0.5 - y / (2 * halfHeight)) * frame.h };
}

// Lets the browser draw a few frames: the game sees keys and buttons as
// held or not at each frame, and misses a press let go before the next one.
const frames = (page, count) =>
  page.evaluate((n) => new Promise((done) => {
    const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
    next();
  }), count);

async function screenshot(page, name) {
  const png = Buffer.from(await page.screenshot({ type: "png" }));
  if (name) await writeFile(path.join(shots, name), png);
  return decodePng(png);
}

// The share of the pixels in a rectangle that are within 8 of a colour in
// every channel.
function share(picture, rect, hex) {
  const want = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  const left = Math.round(rect.x), top = Math.round(rect.y), right = left + Math.round(rect.w), bottom = top + Math.round(rect.h);
  let near = 0;
  for (let y = top; y < bottom; ++y)
    for (let x = left; x < right; ++x) {
      const at = (y * picture.width + x) * 4;
      near += want.every((c, i) => Math.abs(picture.rgba[at + i] - c) <= 8);
    }
  return near / ((right - left) * (bottom - top));
}

// ---------------------------------------------------------------------------
// The tests
// ---------------------------------------------------------------------------

// The title in a window that is not 16:9: the kitchen wall's tiles, the sky,
// the brown outlines and the pink play button inside the frame, black bars
// above and below it.
const titleColours = { "#e8f6f8": 0.15, "#d3edff": 0.05, "#4a2c1a": 0.03, "#ff8fb1": 0.01 };

async function openTitle(viewport, shotName) {
  const game = await openGame("", viewport);
  await sceneLoaded(game, 0);
  const frame = frameOf(viewport);
  game.title = await until(async () => {
    const shot = await screenshot(game.page, shotName);
    return Object.entries(titleColours).every(([hex, least]) => share(shot, frame, hex) >= least) && shot;
  }, "the title's colours");
  return game;
}

test("the title appears letterboxed and a tap on play goes to the intro and then the preview", async () => {
  const viewport = { width: 1000, height: 700 };
  const game = await openTitle(viewport, "title.png");
  const frame = frameOf(viewport), title = game.title;
  assert.equal(share(title, { x: 0, y: 0, w: viewport.width, h: frame.y }, "#000000"), 1, "the bar above is black");
  const below = frame.y + frame.h;
  assert.equal(share(title, { x: 0, y: below, w: viewport.width, h: viewport.height - below }, "#000000"), 1, "the bar below is black");

  const scene = sceneFile(0);
  const play = onPage(scene, scene.position("btnPlay"), viewport);
  await game.page.touchscreen.tap(play.x, play.y);
  const intro = await sceneLoaded(game, 1);
  const preview = await sceneLoaded(game, 2);
  assert.ok(preview.frame > intro.frame);
  assert.equal(await game.page.evaluate(() => Module.SDL2?.audioContext?.state), "running", "sound starts with the first touch");
  assert.deepEqual(game.lines.filter((line) => line.fault), []);
  assert.deepEqual(game.errors, []);
});

test("the page starts at the stage its address names", async () => {
  const game = await openGame("?scene=3", { width: 1280, height: 720 });
  await sceneLoaded(game, 3);
  // Once its cream loading overlay has gone, the kitchen's wall tiles and
  // cupboards cover most of the frame.
  const whole = { x: 0, y: 0, w: 1280, h: 720 };
  await until(async () => {
    const shot = await screenshot(game.page, "scene3.png");
    return share(shot, whole, "#e8f6f8") >= 0.3 && share(shot, whole, "#ecf8f3") >= 0.1 && share(shot, whole, "#fff4e0") < 0.01;
  }, "the kitchen of the stove stage");
  assert.deepEqual(game.lines.filter((line) => line.fault), []);
  assert.deepEqual(game.errors, []);
});

test("Escape is the Back key: the exit panel comes in, and its yes button ends the game in the page", async () => {
  const viewport = { width: 1280, height: 720 };
  const game = await openTitle(viewport);
  // Held for a few frames, as a person holds a key.
  await game.page.keyboard.down("Escape");
  await frames(game.page, 5);
  await game.page.keyboard.up("Escape");
  // The panel settles in the middle of the frame: cream between its yes
  // and no buttons, where the play button was.
  const scene = sceneFile(0);
  const yes = onPage(scene, scene.position("BtnYes"), viewport);  // the panel's place is the origin
  const middle = onPage(scene, [0, scene.position("BtnYes")[1]], viewport);
  await until(async () => share(await screenshot(game.page, "exit.png"), { x: middle.x - 50, y: middle.y - 20, w: 100, h: 40 }, "#fff4e0") > 0.9,
              "the exit panel");
  await game.page.mouse.move(yes.x, yes.y);
  await game.page.mouse.down();
  await frames(game.page, 10);
  await game.page.mouse.up();
  await until(() => game.lines.find((line) => line.quit), "the quit");
  await until(async () => (await game.page.$eval("#note", (note) => !note.hidden && note.textContent)).startsWith("Thank you"),
              "the page's goodbye");
  assert.deepEqual(game.errors, []);
});
