// A static server for build-web/site on 127.0.0.1, with the types browsers insist on (wasm).
//   node web/serve.mjs SITE_DIR [PORT] [HOST] [--plain-host]   (PORT 0: any free port; the address is printed)
// HOST 0.0.0.0 serves on every network address of the machine, for a phone on the same network.
// By default it answers as a well-set host does: each file revalidated on every use (ETag,
// Cache-Control: no-cache; an unchanged file is a 304 with no body), and the .br or .gz copy
// beside a file sent in its place to a browser that takes it (site.sh writes them).
// --plain-host answers as many static hosts do: Last-Modified from the file's time and nothing
// else (no Cache-Control, no ETag, no compression), which lets browsers keep a file they have
// for a tenth of its age without asking; If-Modified-Since is answered with 304.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const positional = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const plain = process.argv.includes('--plain-host');
const root = path.resolve(positional[0] || 'build-web/site');
const port = Number(positional[1] ?? 8080);
const host = positional[2] || '127.0.0.1';
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.pack': 'application/octet-stream', '.ttf': 'font/ttf',
};

function precompressed(file, accepted) {
  for (const [encoding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!new RegExp(`\\b${encoding}\\b`).test(accepted)) continue;
    try {
      const st = fs.statSync(file + ext);
      if (st.isFile()) return { encoding, file: file + ext, size: st.size };
    } catch { /* none */ }
  }
  return null;
}

const server = http.createServer((req, res) => {
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (rel.endsWith('/')) rel += 'index.html';
  const file = path.join(root, path.normalize(rel));
  if (!file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const ext = path.extname(file);
    const headers = { 'Content-Type': types[ext] || 'application/octet-stream' };
    let body = { file, size: st.size };
    if (plain) {
      const modified = new Date(Math.floor(st.mtimeMs / 1000) * 1000);
      headers['Last-Modified'] = modified.toUTCString();
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (!Number.isNaN(since) && modified.getTime() <= since) {
        res.writeHead(304, headers).end();
        return;
      }
    } else {
      const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
      Object.assign(headers, { 'Cache-Control': 'no-cache', ETag: etag, Vary: 'Accept-Encoding' });
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      const packed = precompressed(file, req.headers['accept-encoding'] || '');
      if (packed) {
        headers['Content-Encoding'] = packed.encoding;
        body = packed;
      }
    }
    headers['Content-Length'] = body.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') return res.end();
    fs.createReadStream(body.file).pipe(res);
  });
});
server.listen(port, host, () => {
  const bound = server.address().port;
  if (host !== '0.0.0.0') {
    console.log(`velmora: serving ${root} at http://${host}:${bound}/`);
    return;
  }
  const addresses = Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
  console.log(`velmora: serving ${root} on every network address of this machine, port ${bound}`);
  for (const a of addresses) console.log(`velmora: on a phone on the same network, open http://${a}:${bound}/`);
  if (addresses.length === 0) console.log('velmora: this machine has no network address besides 127.0.0.1');
  console.log('velmora: over plain http the game plays but is not kept for offline play: that needs https ' +
              '(copy build-web/site to an https server) or localhost');
});
