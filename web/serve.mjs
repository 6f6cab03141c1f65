// A static server for build-web/site on 127.0.0.1, with the types browsers insist on (wasm)
// and gzip for the text and the program, as a real host would send them.
//   node web/serve.mjs SITE_DIR [PORT] [HOST]   (PORT 0: any free port; the address is printed)
// HOST 0.0.0.0 serves on every network address of the machine, for a phone on the same network.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const root = path.resolve(process.argv[2] || 'build-web/site');
const port = Number(process.argv[3] ?? 8080);
const host = process.argv[4] || '127.0.0.1';
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.data': 'application/octet-stream', '.ttf': 'font/ttf',
};
const compressible = new Set(['.html', '.js', '.wasm', '.json', '.webmanifest']);
const gzipped = new Map();  // path -> { mtimeMs, body }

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
    // Revalidated on every use; an unchanged file is answered with 304 and no body.
    const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
    const headers = { 'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: etag };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    const wantsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && compressible.has(ext);
    if (!wantsGzip) {
      headers['Content-Length'] = st.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') return res.end();
      fs.createReadStream(file).pipe(res);
      return;
    }
    let hit = gzipped.get(file);
    if (!hit || hit.mtimeMs !== st.mtimeMs) {
      hit = { mtimeMs: st.mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
      gzipped.set(file, hit);
    }
    headers['Content-Encoding'] = 'gzip';
    headers.Vary = 'Accept-Encoding';
    headers['Content-Length'] = hit.body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : hit.body);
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
