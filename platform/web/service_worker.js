// The game's site as an app that plays without a network: every file of one
// build kept in one cache and served from there first. Every build changes
// this file (the name of its cache), so the browser, which looks for a
// changed worker on every visit, installs the next build beside the running
// one; the player sees it from the next start on.
"use strict";

// The files of this build with their SHA-256, relative to this worker.
const build_files = @build_files@;
// Named for the folder too: other copies of the game on the same host keep
// their own caches.
const build_cache = "raetsel " + self.registration.scope + " @build_hash@";
const cache_prefix = "raetsel " + self.registration.scope + " ";

const address_of = (name) => new URL(name, self.registration.scope).href;

const hex = (bytes) =>
    Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, "0")).join("");

// A file only as this build made it: a host caught halfway through an upload
// or a proxy with an old copy would otherwise give a mix of two builds.
async function fetch_checked([name, digest]) {
    // Past the HTTP cache, which may still hold the build before.
    const response = await fetch(address_of(name), {cache: "reload"});
    if (!response.ok) throw new Error(name + ": HTTP " + response.status);
    const body = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest("SHA-256", body)) !== digest)
        throw new Error(name + " is not of this build");
    // A fresh response: one the host redirected could not answer a navigation.
    const type = response.headers.get("Content-Type");
    return [name, new Response(body, {headers: type ? {"Content-Type": type} : {}})];
}

// All files or none: a failed install leaves the build before in charge, and
// the next visit tries again.
self.addEventListener("install", (event) => {
    event.waitUntil((async () => {
        const responses = await Promise.all(build_files.map(fetch_checked));
        const cache = await caches.open(build_cache);
        await Promise.all(responses.map(([name, response]) => cache.put(address_of(name), response)));
        await self.skipWaiting();
    })());
});

// A running page keeps the build it loaded (it is one file and asks for
// nothing more); the cache of the build before goes.
self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys())
            if (name.startsWith(cache_prefix) && name !== build_cache) await caches.delete(name);
        await self.clients.claim();
    })());
});

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    const url = new URL(event.request.url);
    url.search = "";
    url.hash = "";
    const key = url.href === self.registration.scope ? address_of("index.html") : url.href;
    event.respondWith((async () =>
        (await caches.match(key, {cacheName: build_cache})) ?? fetch(event.request))());
});
