// The web page in a real browser: the build in build/web/site (tools/web.sh)
// served from 127.0.0.1 and played in Debian's Chromium, headless. The page
// writes scene loads, faults and the quit on its console as JSON lines, the
// way scripted play reports them; screenshots show what a player sees.
// Screenshots are kept in build/web/screenshots for people to look at.
import { after, afterEach, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { mkdir, readFile, writeFile } from "node:fs/promises";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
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

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".svg": "image/svg+xml", ".png": "image/png", ".webmanifest": "application/manifest+json",
};

// Compressed when the browser accepts it, as a real server sends the page
// (so the loading bar cannot count on Content-Length). Each file is read
// and compressed once.
function serve(folder) {
  const compressed = new Map();
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://page").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(folder + path.sep)) return response.writeHead(403).end();
    try {
      const headers = { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" };
      let body = await readFile(file);
      if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
        if (!compressed.has(file)) compressed.set(file, gzipSync(body));
        body = compressed.get(file);
        headers["Content-Encoding"] = "gzip";
      }
      response.writeHead(200, headers).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

// Stops a server at once, open connections included: the page is offline.
const stop = (server) => new Promise((done) => {
  server.close(done);
  server.closeAllConnections();
});

let server, browser, address;
const contexts = [];

before(async () => {
  server = await serve(site);
  address = `http://127.0.0.1:${server.address().port}/`;
  // A screen larger than every page tried: headless Chromium's own is
  // 800x600, and in full screen it treats touches past that as a scroll the
  // page cannot hold back.
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio", "--screen-info={1920x1200}"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium's sandbox refuses to run as root
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true, args });
  await mkdir(shots, { recursive: true });
});

afterEach(async () => {
  for (const context of contexts.splice(0)) await context.close();
});

after(async () => {
  await browser?.close();
  if (server) await stop(server);
});

// A page of the game with what reached its console: the JSON lines, and
// every error (console errors, uncaught exceptions, failed requests). Each
// game has a browser profile of its own: no kept copy or cached file of
// another test's.
async function openGame(query, viewport, { at = address, network } = {}) {
  const context = await browser.createBrowserContext();
  contexts.push(context);
  const page = await context.newPage();
  await page.setViewport({ ...viewport, hasTouch: true });
  if (network) await page.emulateNetworkConditions(network);
  const game = { page, lines: [], log: [], errors: [] };
  page.on("console", (message) => {
    if (message.type() === "error") return game.errors.push(message.text());
    try {
      game.lines.push(JSON.parse(message.text()));
    } catch {
      game.log.push(message.text());  // the debug log, with ?log in the address
    }
  });
  page.on("pageerror", (error) => game.errors.push(String(error)));
  page.on("requestfailed", (request) => game.errors.push(`${request.url()}: ${request.failure()?.errorText}`));
  await page.goto(at + query);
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

async function openTitle(viewport, shotName, options) {
  const game = await openGame("", viewport, options);
  await sceneLoaded(game, 0);
  const frame = frameOf(viewport);
  game.title = await until(async () => {
    const shot = await screenshot(game.page, shotName);
    return Object.entries(titleColours).every(([hex, least]) => share(shot, frame, hex) >= least) && shot;
  }, "the title's colours");
  return game;
}

// How many pixels along the picture's four edges are black: a bar left
// by the game.
function blackAtEdges(picture) {
  const black = (x, y) => [0, 1, 2].every((i) => picture.rgba[(y * picture.width + x) * 4 + i] < 8);
  let count = 0;
  for (let x = 0; x < picture.width; ++x) count += black(x, 0) + black(x, picture.height - 1);
  for (let y = 0; y < picture.height; ++y) count += black(0, y) + black(picture.width - 1, y);
  return count;
}

// A phone held sideways (19.5:9) and a 4:3 tablet: both wider and taller
// than the 16:9 picture, and both played by touch.
const landscapes = [
  { held: "a phone held sideways", width: 844, height: 390 },
  { held: "a tablet", width: 1024, height: 768 },
];

for (const { held, ...viewport } of landscapes) {
  const shape = `${viewport.width}x${viewport.height}`;

  test(`on ${held} the title fills the screen, and a tap on play goes to the intro and then the preview`, async () => {
    const game = await openTitle(viewport, `title-${shape}.png`);
    assert.equal(blackAtEdges(game.title), 0, "no black bar beside, above or below the picture");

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

  test(`on ${held} a stage fills the screen and plays with touches`, async () => {
    const game = await openGame("?scene=3&log", viewport);
    await sceneLoaded(game, 3);
    const frame = frameOf(viewport);
    // The first frames show what is ready: the overlay is there once it
    // has been drawn, and the stage is played once it has gone.
    await until(async () => share(await screenshot(game.page), frame, "#fff4e0") > 0.5, "the stove stage's overlay");
    const shot = await until(async () => {
      const picture = await screenshot(game.page, `stage-${shape}.png`);
      return share(picture, frame, "#fff4e0") < 0.01 && picture;  // the loading overlay has gone
    }, "the stove stage past its overlay");
    assert.equal(blackAtEdges(shot), 0, "no black bar beside, above or below the picture");
    // The extractor and the stove switched on, then the lighter dragged to
    // the burner with a finger.
    const scene = sceneFile(3), at = (name) => onPage(scene, scene.position(name), viewport);
    for (const button of ["ExtractorButton", "StoveButton"]) {
      await game.page.touchscreen.tap(at(button).x, at(button).y);
      await new Promise((done) => setTimeout(done, 400));
    }
    const from = at("Lighter"), to = at("BurnerZone"), touch = game.page.touchscreen;
    await touch.touchStart(from.x, from.y);
    await frames(game.page, 5);
    for (let step = 1; step <= 20; ++step) {
      await touch.touchMove(from.x + ((to.x - from.x) * step) / 20, from.y + ((to.y - from.y) * step) / 20);
      await frames(game.page, 1);
    }
    await frames(game.page, 10);
    await touch.touchEnd();
    await until(() => game.log.includes("Trigger Lighter"), "the lighter at the burner");
    assert.deepEqual(game.lines.filter((line) => line.fault), []);
    assert.deepEqual(game.errors, []);
  });
}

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

// WCAG's contrast ratio of two "rgb(r, g, b)" or [r, g, b] colours.
function contrast(a, b) {
  const luminance = (colour) => {
    const [r, g, b] = (typeof colour === "string" ? colour.match(/\d+/g).map(Number) : colour).map((c) => {
      const s = c / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// The colour most pixels of a rectangle have.
function commonest(picture, rect) {
  const counts = new Map();
  for (let y = Math.round(rect.y); y < Math.round(rect.y + rect.h); ++y)
    for (let x = Math.round(rect.x); x < Math.round(rect.x + rect.w); ++x) {
      const at = (y * picture.width + x) * 4, key = [0, 1, 2].map((i) => picture.rgba[at + i]).join();
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
  return [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0].split(",").map(Number);
}

test("the goodbye stands on its own background, readable, with the exit panel gone", async () => {
  const viewport = { width: 1280, height: 720 };
  const game = await openTitle(viewport);
  await game.page.keyboard.down("Escape");
  await frames(game.page, 5);
  await game.page.keyboard.up("Escape");
  const scene = sceneFile(0), yes = onPage(scene, scene.position("BtnYes"), viewport);
  await new Promise((done) => setTimeout(done, 800));  // the panel's slide in
  await game.page.touchscreen.tap(yes.x, yes.y);
  await until(() => game.lines.find((line) => line.quit), "the quit");
  await until(() => game.page.$eval("#note", (note) => !note.hidden), "the goodbye");
  const shot = await screenshot(game.page, "goodbye.png");
  for (const selector of ["#note p", "#note button"]) {
    const { color, background, box } = await game.page.$eval(selector, (element) => {
      const style = getComputedStyle(element), r = element.getBoundingClientRect();
      return { color: style.color, background: style.backgroundColor, box: { x: r.x, y: r.y, w: r.width, h: r.height } };
    });
    assert.ok(contrast(color, background) >= 4.5, `${selector}: ${color} on ${background}`);
    // What is really under the letters on screen is that background.
    assert.ok(contrast(commonest(shot, box), background.match(/\d+/g).map(Number)) < 1.05, `${selector} stands on its own background`);
  }
  assert.ok(share(shot, { x: 0, y: 0, ...{ w: viewport.width, h: viewport.height } }, "#6b3a1e") < 0.001, "no exit panel's tick or cross");
  assert.deepEqual(game.errors, []);
});

test("on a phone's network the loading screen shows a growing bar at once and keeps it until the first frame", async () => {
  // About 1.6 Mbit/s down, 750 kbit/s up, 150 ms latency.
  const network = { download: 200_000, upload: 93_750, latency: 150 };
  const game = await openGame("", { width: 844, height: 390 }, { network });
  const seen = [];
  const firstFrame = await until(async () => {
    const { value, done, covered } = await game.page.evaluate(() => ({
      value: Number(document.getElementById("bar").getAttribute("aria-valuenow")),
      done: performance.getEntriesByName("first-frame").length > 0,
      covered: !document.getElementById("loading").hidden,
    }));
    if (!done) {
      assert.ok(covered, "the loading screen is up until the first frame");
      seen.push(value);
      if (seen.length === 3) await screenshot(game.page, "loading.png");
    }
    return done;
  }, "the first frame");
  assert.ok(firstFrame);
  const [bar, frame] = await game.page.evaluate(() =>
    ["loading-bar-shown", "first-frame"].map((name) => performance.getEntriesByName(name)[0].startTime));
  assert.ok(bar < 500, `the bar appeared ${Math.round(bar)} ms after navigation`);
  assert.ok(frame > bar);
  assert.deepEqual(seen, [...seen].sort((a, b) => a - b), "the bar only grows");
  assert.ok(seen.some((value) => value > 5 && value < 95), `the bar moves: ${seen.join(" ")}`);
  assert.ok(await game.page.$eval("#loading", (loading) => loading.hidden), "the loading screen goes with the first frame");
  assert.deepEqual(game.errors, []);
});

test("the page is an installable app that starts again with the server gone", async () => {
  const own = await serve(site);
  const at = `http://127.0.0.1:${own.address().port}/`;
  const viewport = { width: 844, height: 390 };
  const game = await openTitle(viewport, undefined, { at });
  const session = await game.page.createCDPSession();
  const { errors, data } = await session.send("Page.getAppManifest");
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "landscape");
  assert.ok(manifest.name && manifest.short_name && manifest.background_color && manifest.theme_color);
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((entry) => entry.sizes === `${size}x${size}`);
    const png = await readFile(path.join(site, icon.src));  // its header: the signature, then IHDR's width and height
    assert.deepEqual([png.readUInt32BE(0), png.readUInt32BE(16), png.readUInt32BE(20)], [0x89504e47, size, size], icon.src);
  }
  // Kept whole once the worker is active; then the server goes away.
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await stop(own);
  game.lines.length = 0;
  await game.page.reload();
  await sceneLoaded(game, 0);
  const frame = frameOf(viewport);
  await until(async () => {
    const shot = await screenshot(game.page, "offline.png");
    return Object.entries(titleColours).every(([hex, least]) => share(shot, frame, hex) >= least);
  }, "the title, offline");
  assert.deepEqual(game.errors, []);
});

test("a touch screen's gestures stay with the game: no menu, selection, zoom or scroll", async () => {
  const game = await openTitle({ width: 844, height: 390 });
  const page = game.page;
  for (const [type, make] of [["contextmenu", "MouseEvent"], ["selectstart", "Event"], ["dblclick", "MouseEvent"],
                              ["touchmove", "Event"]])
    assert.equal(await page.evaluate((t, m) => document.body.dispatchEvent(new window[m](t, { bubbles: true, cancelable: true })), type, make),
                 false, `${type} is kept from the browser`);
  const style = await page.$eval("body", (body) => {
    const s = getComputedStyle(body);
    return { touch: s.touchAction, overscroll: s.overscrollBehaviorY, select: s.userSelect };
  });
  assert.deepEqual(style, { touch: "none", overscroll: "none", select: "none" });
  // The first tap asks for the whole screen (headless Chromium grants it).
  await page.touchscreen.tap(20, 20);
  await until(() => page.evaluate(() => document.fullscreenElement !== null), "full screen");
  assert.deepEqual(game.errors, []);
});

test("the sound switch on the title shows off at once and is still off after a reload", async () => {
  const viewport = { width: 1280, height: 720 };
  const game = await openTitle(viewport);
  const scene = sceneFile(0), at = onPage(scene, scene.position("SoundSwitch"), viewport);
  const frame = frameOf(viewport), unit = frame.h / (2 * scene.camera.orthographicSize);
  const around = { x: at.x - unit * 0.4, y: at.y - unit * 0.4, w: unit * 0.8, h: unit * 0.8 };
  const crossedOut = async (name) => share(await screenshot(game.page, name), around, "#ff5a6e") > 0.03;  // the red stroke
  assert.equal(await crossedOut(), false, "on at the first start");

  await game.page.touchscreen.tap(at.x, at.y);
  await until(() => crossedOut("sound-off.png"), "the switch crossed out");
  const kept = await game.page.evaluate(() => localStorage.getItem("choco-cake settings"));
  assert.equal(JSON.parse(kept).sound_on, false, kept);

  game.lines.length = 0;
  await game.page.reload();
  await sceneLoaded(game, 0);
  await until(() => crossedOut("sound-off-reloaded.png"), "the switch still crossed out after the reload");
  assert.deepEqual(game.lines.filter((line) => line.fault), []);
  assert.deepEqual(game.errors, []);
});

test("held upright the game stands still behind a picture of the phone turning, and goes on when turned back", async () => {
  const upright = { width: 390, height: 844 }, sideways = { width: 844, height: 390 };
  // The intro moves on by itself 3.9 s of game time after it starts.
  const game = await openGame("?scene=1", upright);
  await sceneLoaded(game, 1);
  const whole = { x: 0, y: 0, w: upright.width, h: upright.height };
  await until(async () => {
    const shot = await screenshot(game.page, "upright.png");
    return share(shot, whole, "#d3edff") > 0.5 && share(shot, whole, "#ff8fb1") > 0.005 && share(shot, whole, "#fff4e0") > 0.03;
  }, "the picture of the phone turning");
  await new Promise((done) => setTimeout(done, 4500));
  assert.equal(game.lines.find((line) => line.scene === 2), undefined, "no game time passed while upright");
  await game.page.setViewport({ ...sideways, hasTouch: true });
  const preview = await sceneLoaded(game, 2);
  assert.ok(preview.t < 4.5, `the intro went on where it was: the preview came at ${preview.t} s of game time`);
  await screenshot(game.page, "turned-back.png");
  assert.deepEqual(game.lines.filter((line) => line.fault), []);
  assert.deepEqual(game.errors, []);
});

test("a tap on the picture of the phone turning reaches nothing, not even once the phone is turned back", async () => {
  const upright = { width: 390, height: 844 }, sideways = { width: 844, height: 390 };
  const game = await openGame("", upright);
  await sceneLoaded(game, 0);
  const whole = { x: 0, y: 0, w: upright.width, h: upright.height };
  await until(async () => share(await screenshot(game.page), whole, "#d3edff") > 0.5, "the picture of the phone turning");
  // Where the play button is in the thin picture of a window this shape.
  const scene = sceneFile(0), play = onPage(scene, scene.position("btnPlay"), upright);
  await game.page.touchscreen.tap(play.x, play.y);
  await game.page.mouse.click(play.x, play.y);
  await frames(game.page, 10);
  await game.page.setViewport({ ...sideways, hasTouch: true });
  await new Promise((done) => setTimeout(done, 2000));
  await screenshot(game.page, "upright-tap-turned-back.png");
  assert.equal(game.lines.find((line) => line.scene === 1), undefined, "the tap went on to the intro");
  assert.deepEqual(game.lines.filter((line) => line.fault), []);
  assert.deepEqual(game.errors, []);
});

test("the final screen's camera button offers the picture of the cake as a PNG download, and keeps a copy in the page", async () => {
  const viewport = { width: 1280, height: 720 };
  const game = await openGame("?scene=9", viewport);
  await sceneLoaded(game, 9);
  const downloads = path.join(shots, "downloads");
  await mkdir(downloads, { recursive: true });
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior",
                     { behavior: "allow", downloadPath: downloads, eventsEnabled: true, browserContextId: game.page.browserContext().id });
  const offered = [], done = [];
  session.on("Browser.downloadWillBegin", (event) => offered.push(event));
  session.on("Browser.downloadProgress", (event) => event.state === "completed" && done.push(event));

  // The panel comes to rest at (3.86, 1.25) six seconds after the screen opens.
  const scene = sceneFile(9), [tabX, tabY] = scene.position("CameraTab"), [x, y] = scene.position("CameraBtn");
  const camera = onPage(scene, [3.86 + tabX + x, 1.25 + tabY + y], viewport);
  await new Promise((resolve) => setTimeout(resolve, 6500));
  await game.page.touchscreen.tap(camera.x, camera.y);
  await until(() => done.length > 0, "the picture's download");
  assert.equal(offered.length, 1);
  const name = offered[0].suggestedFilename;
  assert.match(name, /^Cake \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png$/);
  const png = await readFile(path.join(downloads, name));
  assert.deepEqual([png.readUInt32BE(0), png.readUInt32BE(16), png.readUInt32BE(20)], [0x89504e47, 1024, 1024]);

  const kept = await game.page.evaluate(() => localStorage.getItem("choco-cake.keepsake"));
  const copy = Buffer.from(kept ?? "", "base64");
  assert.deepEqual([copy.readUInt32BE(0), copy.readUInt32BE(16), copy.readUInt32BE(20)], [0x89504e47, 512, 512], "the page keeps a copy");
  await session.detach();
  assert.deepEqual(game.log.filter((line) => line.startsWith("choco-cake:")),
                   [`choco-cake: the cake's picture is offered as a download: ${name}`], "said once");

  // The next visit's title shows the kept picture (this screen's backdrop)
  // in its frame, not the preview's chocolate cake.
  const title = sceneFile(0), [frameX, frameY] = title.position("KeepsakeFrame"), [, inFrameY] = title.position("KeptCake");
  const middle = onPage(title, [frameX, frameY + inFrameY], viewport), side = (0.6 * viewport.height) / 6;
  const window = { x: middle.x - side / 2, y: middle.y - side / 2, w: side, h: side };
  game.lines.length = 0;
  await game.page.goto(address);
  await sceneLoaded(game, 0);
  const shot = await until(async () => {
    const picture = await screenshot(game.page, "title-keepsake.png");
    return Object.entries(titleColours).every(([hex, least]) => share(picture, frameOf(viewport), hex) >= least) && picture;
  }, "the title's colours");
  assert.ok(share(shot, window, "#6b3a1e") < 0.02, "no chocolate cake in the frame");
  assert.deepEqual(game.lines.filter((line) => line.fault), []);
  assert.deepEqual(game.errors, []);
});
