// Counting how often a page wakes: a script that runs before the page's
// own and wraps its timers, display frames and picture updates.
#pragma once

#include <string_view>

// Sets window.wake_ups = { timers, frames, puts }: the setTimeout and
// setInterval callbacks run, the requestAnimationFrame callbacks run and
// the putImageData calls, counted from 0; a page may set it to zeros again.
inline constexpr std::string_view count_wake_ups = R"js(
window.wake_ups = { timers: 0, frames: 0, puts: 0 };
(() => {
    const wrap = (name, kind) => {
        const original = window[name];
        window[name] = function (f, ...rest) {
            const counted = typeof f === 'function'
                ? function () { wake_ups[kind]++; return f.apply(this, arguments); } : f;
            return original.call(window, counted, ...rest);
        };
    };
    wrap('setTimeout', 'timers');
    wrap('setInterval', 'timers');
    wrap('requestAnimationFrame', 'frames');
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function () {
        wake_ups.puts++;
        return put.apply(this, arguments);
    };
})();
)js";
