// A stand-in for the page under node: a canvas whose 2D context records
// the rows put into it, listeners the tests fire, a full-screen request
// that is recorded, display frames that a hidden tab does not get, and a
// screen wake lock that, as in WebKit, is granted only while a key is
// being handled.
(() => {
    const listeners = new Map();
    const event_target = (name) => ({
        addEventListener(type, f) {
            const key = name + " " + type;
            listeners.set(key, (listeners.get(key) || []).concat([f]));
        },
        removeEventListener(type, f) {
            const key = name + " " + type;
            listeners.set(key, (listeners.get(key) || []).filter((g) => g !== f));
        },
    });
    const element = (id) => Object.assign(event_target(id), {
        id: id,
        hidden: id == "new-game",
        value: "",
        textContent: "",
        children: [],
        focused: false,
        focus() { this.focused = true; },
        blur() { this.focused = false; },
        appendChild(child) { this.children.push(child); },
        replaceChildren() { this.children = []; },
    });
    const canvas = element("screen");
    const page = {
        puts: [],             // [first row, row count] of each putImageData
        full_screen_requests: 0,
        frames: 0,            // display frames that ran a callback
        frame_callbacks: [],  // waiting for the next frame
        wake_requests: 0,
        wake_lock: null,      // the lock granted
        in_key: false,
        field_cell: null,     // [column, row] the page put its text field over
        elements: {"screen": canvas, "new-game": element("new-game"), "keys": element("keys"),
                   "screen-text": element("screen-text"), "said": element("said")},
        // The live region's rows, in order.
        screen_text: () => page.elements["screen-text"].children.map((row) => row.textContent),
        // An edit of the text field as a browser reports it; true when the
        // page took it.
        edit(type, input_type, data, composing = false) {
            const event = {
                inputType: input_type, data: data, isComposing: composing,
                prevented: false,
                preventDefault() { this.prevented = true; },
            };
            page.fire("keys", type, event);
            return event.prevented;
        },
        fire(name, type, event) {
            for (const f of listeners.get(name + " " + type) || []) f(event);
        },
        // A keydown as a browser dispatches it; true when the page kept it.
        key_down(code, key, modifiers = {}) {
            const event = Object.assign({
                code: code, key: key, repeat: false, isComposing: false,
                shiftKey: false, ctrlKey: false, altKey: false, metaKey: false,
                getModifierState: () => false,
                prevented: false,
                preventDefault() { this.prevented = true; },
            }, modifiers);
            page.in_key = true;
            page.fire("document", "keydown", event);
            page.in_key = false;
            return event.prevented;
        },
        set_hidden(hidden) {
            globalThis.document.hidden = hidden;
            page.fire("document", "visibilitychange", {});
            if (!hidden) page.next_frame();
        },
        next_frame() {
            if (page.frame_timer || !page.frame_callbacks.length || globalThis.document.hidden)
                return;
            page.frame_timer = setTimeout(() => {
                page.frame_timer = null;
                if (globalThis.document.hidden) return;
                const due = page.frame_callbacks;
                page.frame_callbacks = [];
                page.frames++;
                due.forEach((f) => f && f(performance.now()));
            }, 5);
        },
    };
    // Frames come 5 ms after they are asked for, and not at all while the
    // tab is hidden.
    globalThis.requestAnimationFrame = (f) => {
        page.frame_callbacks.push(f);
        page.next_frame();
        return page.frame_callbacks.length;
    };
    globalThis.cancelAnimationFrame = (id) => { page.frame_callbacks[id - 1] = null; };
    globalThis.raetsel_text_field_at = (column, row) => { page.field_cell = [column, row]; };
    globalThis.navigator = {
        wakeLock: {
            request(type) {
                page.wake_requests++;
                if (!page.in_key) return Promise.reject(new Error("NotAllowedError"));
                page.wake_lock = {type: type, release: () => Promise.resolve()};
                return Promise.resolve(page.wake_lock);
            },
        },
    };
    // Every message the live element was given, in order.
    const said = page.elements["said"];
    page.messages = [];
    Object.defineProperty(said, "textContent", {
        get: () => page.messages.length ? page.messages[page.messages.length - 1] : "",
        set: (value) => { page.messages.push(value); },
    });
    canvas.getContext = () => ({
        putImageData(image, x, y) { page.puts.push([y, image.height]); },
    });
    globalThis.ImageData = function(data, width, height) {
        Object.assign(this, {data: data, width: width, height: height});
    };
    globalThis.document = Object.assign(event_target("document"), {
        hidden: false,
        title: "",
        fullscreenElement: null,
        getElementById: (id) => page.elements[id] || null,
        // Rows of the live region count how often they were told their text.
        createElement: () => {
            const row = element("");
            let text = "";
            row.writes = 0;
            Object.defineProperty(row, "textContent", {
                get: () => text,
                set: (value) => { text = value; row.writes++; },
            });
            return row;
        },
        documentElement: {
            requestFullscreen() {
                page.full_screen_requests++;
                return Promise.resolve();
            },
        },
    });
    Object.assign(globalThis, event_target("window"));
    globalThis.page_double = page;
})();
