// Keeps the page, the program and its data so that the game starts with
// the network gone. Each build has its own cache, named by its version; a
// file is kept only when its SHA-256 is the build's, and the new cache is
// used only once every file is in it, so a half-downloaded or mixed update
// never replaces a working copy.
"use strict";
const version = "@VERSION@";
const cacheName = `choco-cake-${version}`;
const files = @FILES@;

// The file, checked against the build's hash; the browser's HTTP cache may
// hold an older one, so a mismatch is fetched once more past it.
async function verified(name) {
  for (const mode of ["default", "reload"]) {
    const response = await fetch(name, { cache: mode });
    if (!response.ok) continue;
    const body = await response.clone().arrayBuffer();
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", body));
    const hex = Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
    if (hex === files[name]) return response;
  }
  throw new Error(`${name} is not the one of build ${version}`);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(Object.keys(files).map(verified));
    const cache = await caches.open(cacheName);
    await Promise.all(Object.keys(files).map((name, i) => cache.put(name, responses[i])));
  })());
});

// The first copy takes over at once; a newer one waits until a page that has
// finished loading says so (index.html), so no page ever mixes two builds.
self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("choco-cake-") && name !== cacheName) await caches.delete(name);
  })());
});

// The kept copy first; whatever is not kept (another origin, a file of no
// build) goes to the network. Any address of the page opens its index.html.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = request.mode === "navigate" ? await cache.match("index.html") : await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
